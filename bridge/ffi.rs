//! `#[repr(C)]` mirror of `src/exchange.h`, the core's declaration of the exchange format.
//!
//! Every shared value is written once here and checked while this crate compiles: the numbers
//! against the ones the header defines (read from the header itself), the layout against the
//! same literal sizes and offsets that the header asserts on its side. A value changed in one
//! file alone stops the build.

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

const _: () = {
    agrees("TSV_IDENT", TSV_IDENT as u64);
    agrees("TSV_PUNCT", TSV_PUNCT as u64);
    agrees("TSV_LITERAL", TSV_LITERAL as u64);
    agrees("TSV_GROUP", TSV_GROUP as u64);
    agrees("TSV_ALONE", TSV_ALONE as u64);
    agrees("TSV_JOINT", TSV_JOINT as u64);
    agrees("TSV_PARENTHESIS", TSV_PARENTHESIS as u64);
    agrees("TSV_BRACE", TSV_BRACE as u64);
    agrees("TSV_BRACKET", TSV_BRACKET as u64);
    agrees("TSV_NO_DELIMITER", TSV_NO_DELIMITER as u64);
    agrees("TSV_RESOLVE_AT_CALL_SITE", TSV_RESOLVE_AT_CALL_SITE as u64);
    agrees("TSV_OK", TSV_OK as u64);
    agrees("TSV_PANIC", TSV_PANIC as u64);
    agrees("TSV_RECORD_SIZE", TSV_RECORD_SIZE as u64);
};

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

/// The header, read when this crate compiles; only the checks above look at it.
const HEADER: &[u8] = include_bytes!("../src/exchange.h");

/// Stops the build unless the header defines `name` (`NAME = 3` in an enum, or
/// `#define NAME 3`) as `value`.
const fn agrees(name: &str, value: u64) {
    match defined(name.as_bytes()) {
        Some(defined) if defined == value => {}
        Some(_) => panic!("bridge/ffi.rs and src/exchange.h give this value different numbers"),
        None => panic!("src/exchange.h does not define this value"),
    }
}

/// The number that the header gives `name`: the first whole-word `name` followed by `=` or a
/// blank and then a number. Mentions in prose are followed by other text and are skipped.
const fn defined(name: &[u8]) -> Option<u64> {
    let mut at = 0;
    while at + name.len() <= HEADER.len() {
        if is_word_at(at, name) {
            if let Some(value) = number_at(at + name.len()) {
                return Some(value);
            }
        }
        at += 1;
    }
    None
}

const fn is_word_at(at: usize, name: &[u8]) -> bool {
    if at > 0 && is_word_byte(HEADER[at - 1]) {
        return false;
    }
    let mut i = 0;
    while i < name.len() {
        if HEADER[at + i] != name[i] {
            return false;
        }
        i += 1;
    }
    at + i == HEADER.len() || !is_word_byte(HEADER[at + i])
}

const fn is_word_byte(b: u8) -> bool {
    b.is_ascii_alphanumeric() || b == b'_'
}

/// A decimal or `0x` number after blanks and at most one `=`; a `u` suffix is allowed.
const fn number_at(mut at: usize) -> Option<u64> {
    at = skip_blanks(at);
    if at < HEADER.len() && HEADER[at] == b'=' {
        at = skip_blanks(at + 1);
    }
    let mut radix = 10;
    if at + 1 < HEADER.len() && HEADER[at] == b'0' && HEADER[at + 1] == b'x' {
        radix = 16;
        at += 2;
    }
    let mut value: u64 = 0;
    let mut digits = 0;
    while at < HEADER.len() {
        let digit = match (HEADER[at] as char).to_digit(radix) {
            Some(digit) => digit,
            None => break,
        };
        value = value * radix as u64 + digit as u64;
        digits += 1;
        at += 1;
    }
    if digits == 0 || (at < HEADER.len() && is_word_byte(HEADER[at]) && HEADER[at] != b'u') {
        return None;
    }
    Some(value)
}

const fn skip_blanks(mut at: usize) -> usize {
    while at < HEADER.len() && (HEADER[at] == b' ' || HEADER[at] == b'\t') {
        at += 1;
    }
    at
}
