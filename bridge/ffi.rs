//! `#[repr(C)]` mirror of `src/exchange.h`, the core's declaration of the exchange format.
//!
//! Every shared value is written once here and pinned: the numbers and the layout are asserted
//! at compile time against the literal numbers that the header asserts too, so a value changed
//! in one file alone stops the build; a test compares the numbers with the header's own.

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

// The numbers of src/exchange.h, written out, as it writes out this file's: a value changed in
// one file alone stops the build here or there. The test below compares the files themselves.
const _: () = {
    assert!(TSV_IDENT == 0 && TSV_PUNCT == 1 && TSV_LITERAL == 2 && TSV_GROUP == 3);
    assert!(TSV_ALONE == 0 && TSV_JOINT == 1);
    assert!(TSV_PARENTHESIS == 0 && TSV_BRACE == 1 && TSV_BRACKET == 2 && TSV_NO_DELIMITER == 3);
    assert!(TSV_RESOLVE_AT_CALL_SITE == 0x8000_0000);
    assert!(TSV_OK == 0 && TSV_PANIC == 1);
    assert!(TSV_RECORD_SIZE == 20);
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

#[cfg(test)]
mod tests {
    use super::*;

    /// Every value this file mirrors, by its name in the header.
    const MIRRORED: [(&str, u64); 14] = [
        ("TSV_IDENT", TSV_IDENT as u64),
        ("TSV_PUNCT", TSV_PUNCT as u64),
        ("TSV_LITERAL", TSV_LITERAL as u64),
        ("TSV_GROUP", TSV_GROUP as u64),
        ("TSV_ALONE", TSV_ALONE as u64),
        ("TSV_JOINT", TSV_JOINT as u64),
        ("TSV_PARENTHESIS", TSV_PARENTHESIS as u64),
        ("TSV_BRACE", TSV_BRACE as u64),
        ("TSV_BRACKET", TSV_BRACKET as u64),
        ("TSV_NO_DELIMITER", TSV_NO_DELIMITER as u64),
        ("TSV_RESOLVE_AT_CALL_SITE", TSV_RESOLVE_AT_CALL_SITE as u64),
        ("TSV_OK", TSV_OK as u64),
        ("TSV_PANIC", TSV_PANIC as u64),
        ("TSV_RECORD_SIZE", TSV_RECORD_SIZE as u64),
    ];

    /// The numbers that the header gives `TSV_` names: `NAME = 3` in an enum, `#define NAME 3`
    /// (other macros, such as `TSV_NOEXCEPT`, have no number).
    fn defined_in_header() -> Vec<(String, u64)> {
        let header = include_str!("../src/exchange.h");
        let words: Vec<&str> = header
            .split(|c: char| c.is_whitespace() || ",;{}()".contains(c))
            .filter(|word| !word.is_empty())
            .collect();
        let mut defined = Vec::new();
        for (i, name) in words.iter().enumerate() {
            let value = match words.get(i + 1) {
                Some(&"=") => words.get(i + 2),
                Some(value) if i > 0 && words[i - 1] == "#define" => Some(value),
                _ => None,
            };
            match value {
                Some(value)
                    if name.starts_with("TSV_")
                        && value.starts_with(|c: char| c.is_ascii_digit()) =>
                {
                    defined.push((name.to_string(), number(value)));
                }
                _ => {}
            }
        }
        defined
    }

    fn number(text: &str) -> u64 {
        let text = text.trim_end_matches('u');
        let parsed = match text.strip_prefix("0x") {
            Some(hex) => u64::from_str_radix(hex, 16),
            None => text.parse(),
        };
        parsed.unwrap_or_else(|_| panic!("not a number in src/exchange.h: {text}"))
    }

    #[test]
    fn every_shared_value_has_the_headers_number() {
        let mut defined = defined_in_header();
        defined.sort();
        let mut mirrored: Vec<(String, u64)> = MIRRORED
            .iter()
            .map(|(name, value)| (name.to_string(), *value))
            .collect();
        mirrored.sort();
        assert_eq!(mirrored, defined);
    }
}
