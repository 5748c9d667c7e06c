//! `#[repr(C)]` mirror of `src/exchange.h`, the core's declaration of the exchange format.
//!
//! Every shared value is written once here. `build.rs` compares these numbers with the header's
//! and stops the build when they differ; the layout is asserted below with the same literal
//! offsets that the header asserts.

use std::mem::{offset_of, size_of};

pub const TSV_IDENT: u8 = 0;
pub const TSV_PUNCT: u8 = 1;
pub const TSV_LITERAL: u8 = 2;
pub const TSV_GROUP: u8 = 3;

pub const TSV_ALONE: u8 = 0;
pub const TSV_JOINT: u8 = 1;

pub const TSV_PARENTHESIS: u8 = 0;
pub const TSV_BRACE: u8 = 1;
pub const TSV_BRACKET: u8 = 2;
pub const TSV_NO_DELIMITER: u8 = 3;

/// Set on an output span handle: take the span at the handle, resolved at the call site.
pub const TSV_RESOLVE_AT_CALL_SITE: u32 = 0x8000_0000;

pub const TSV_OK: i32 = 0;
pub const TSV_PANIC: i32 = 1;

pub const TSV_RECORD_SIZE: usize = 20;

#[repr(C)]
#[derive(Clone, Copy, Default)]
pub struct TsvToken {
    pub kind: u8,
    pub detail: u8,
    pub reserved: u16,
    pub span: u32,
    pub text_offset: u32,
    pub text_len: u32,
    pub descendants: u32,
}

#[repr(C)]
pub struct TsvStream {
    pub tokens: *const TsvToken,
    pub token_count: usize,
    pub text: *const u8,
    pub text_len: usize,
    pub span_count: u32,
}

#[repr(C)]
pub struct TsvResult {
    pub status: i32,
    pub tokens: *mut TsvToken,
    pub token_count: usize,
    pub text: *mut u8,
    pub text_len: usize,
}

extern "C" {
    pub fn tessivar_derive(input: *const TsvStream, output: *mut TsvResult) -> i32;
    pub fn tessivar_free(output: *mut TsvResult);
}

// The layout, with the literal numbers that src/exchange.h asserts: a record is five 32-bit
// words, a stream and a result five pointer-sized words.
const _: () = {
    assert!(size_of::<TsvToken>() == TSV_RECORD_SIZE);
    assert!(offset_of!(TsvToken, kind) == 0);
    assert!(offset_of!(TsvToken, detail) == 1);
    assert!(offset_of!(TsvToken, reserved) == 2);
    assert!(offset_of!(TsvToken, span) == 4);
    assert!(offset_of!(TsvToken, text_offset) == 8);
    assert!(offset_of!(TsvToken, text_len) == 12);
    assert!(offset_of!(TsvToken, descendants) == 16);
    const WORD: usize = size_of::<*const u8>();
    assert!(size_of::<usize>() == WORD);
    assert!(size_of::<TsvStream>() == 5 * WORD);
    assert!(offset_of!(TsvStream, tokens) == 0);
    assert!(offset_of!(TsvStream, token_count) == WORD);
    assert!(offset_of!(TsvStream, text) == 2 * WORD);
    assert!(offset_of!(TsvStream, text_len) == 3 * WORD);
    assert!(offset_of!(TsvStream, span_count) == 4 * WORD);
    assert!(size_of::<TsvResult>() == 5 * WORD);
    assert!(offset_of!(TsvResult, status) == 0);
    assert!(offset_of!(TsvResult, tokens) == WORD);
    assert!(offset_of!(TsvResult, token_count) == 2 * WORD);
    assert!(offset_of!(TsvResult, text) == 3 * WORD);
    assert!(offset_of!(TsvResult, text_len) == 4 * WORD);
};
