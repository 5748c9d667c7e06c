//! `#[repr(C)]` mirror of `syntax/exchange.h`, the one declaration of the exchange layout.

pub const TSV_IDENT: u8 = 0;
pub const TSV_PUNCT: u8 = 1;
pub const TSV_LITERAL: u8 = 2;
pub const TSV_GROUP: u8 = 3;

pub const TSV_OK: i32 = 0;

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
