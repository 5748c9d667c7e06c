//! The input in exchange form: one walk over the compiler's token stream.

use std::fmt::Write;

use proc_macro::{Delimiter, Spacing, Span, TokenStream, TokenTree};

use crate::ffi::{self, TsvToken};

/// The input in exchange form: records in pre-order, their text, and the spans they refer to
/// (0 call site, 1 mixed site, then one per token tree).
pub(crate) struct Flattened {
    tokens: Vec<TsvToken>,
    text: String,
    pub(crate) spans: Vec<Span>,
}

impl Flattened {
    /// Walks the stream with an explicit stack, so no nesting depth can overflow ours.
    pub(crate) fn from_stream(input: TokenStream) -> Self {
        // Room for a typical item up front: growing from empty costs several reallocations, and
        // this code runs unoptimised in the user's dev profile.
        let mut flat = Flattened {
            tokens: Vec::with_capacity(TYPICAL_TOKENS),
            text: String::with_capacity(TYPICAL_TOKENS * 8),
            spans: Vec::with_capacity(TYPICAL_TOKENS + 2),
        };
        flat.spans.push(Span::call_site());
        flat.spans.push(Span::mixed_site());
        // Each level: the trees still to read, and the record of the group that holds them.
        let mut levels = vec![(input.into_iter(), None::<usize>)];
        while let Some(level) = levels.last_mut() {
            match level.0.next() {
                Some(tree) => {
                    let record = flat.push(&tree);
                    if let TokenTree::Group(group) = tree {
                        levels.push((group.stream().into_iter(), Some(record)));
                    }
                }
                None => {
                    if let Some(record) = level.1 {
                        flat.tokens[record].descendants = (flat.tokens.len() - record - 1) as u32;
                    }
                    levels.pop();
                }
            }
        }
        flat
    }

    /// Writes the token's text straight into the shared buffer, so no token costs an allocation.
    /// Offsets and counts are cast here and checked once, in `as_input`: had any overflowed, the
    /// final lengths would not fit either.
    fn push(&mut self, tree: &TokenTree) -> usize {
        let span = self.spans.len() as u32;
        self.spans.push(tree.span());
        let start = self.text.len();
        let (kind, detail) = match tree {
            TokenTree::Ident(ident) => {
                self.write_display(ident);
                (ffi::TSV_IDENT, 0)
            }
            TokenTree::Punct(punct) => {
                self.text.push(punct.as_char());
                (ffi::TSV_PUNCT, spacing_code(punct.spacing()))
            }
            TokenTree::Literal(literal) => {
                self.write_display(literal);
                (ffi::TSV_LITERAL, 0)
            }
            TokenTree::Group(group) => (ffi::TSV_GROUP, delimiter_code(group.delimiter())),
        };
        self.tokens.push(TsvToken {
            kind,
            detail,
            reserved: 0,
            span,
            text_offset: start as u32,
            text_len: (self.text.len() - start) as u32,
            descendants: 0,
        });
        self.tokens.len() - 1
    }

    fn write_display(&mut self, token: &dyn std::fmt::Display) {
        write!(self.text, "{token}").expect("tessivar: writing to a String cannot fail");
    }

    /// The records, text and span count as the core reads them; valid while `self` is.
    pub(crate) fn as_input(&self) -> ffi::TsvStream {
        // Records hold text offsets and span handles as u32; the largest of each is checked here.
        to_u32(self.text.len());
        ffi::TsvStream {
            tokens: self.tokens.as_ptr(),
            token_count: self.tokens.len(),
            text: self.text.as_ptr(),
            text_len: self.text.len(),
            span_count: to_u32(self.spans.len()),
        }
    }
}

/// Records of a typical derive input: an item with a few fields and a doc comment.
const TYPICAL_TOKENS: usize = 64;

fn to_u32(value: usize) -> u32 {
    u32::try_from(value).expect("tessivar: token stream too large")
}

fn spacing_code(spacing: Spacing) -> u8 {
    match spacing {
        Spacing::Alone => ffi::TSV_ALONE,
        Spacing::Joint => ffi::TSV_JOINT,
    }
}

fn delimiter_code(delimiter: Delimiter) -> u8 {
    match delimiter {
        Delimiter::Parenthesis => ffi::TSV_PARENTHESIS,
        Delimiter::Brace => ffi::TSV_BRACE,
        Delimiter::Bracket => ffi::TSV_BRACKET,
        Delimiter::None => ffi::TSV_NO_DELIMITER,
    }
}
