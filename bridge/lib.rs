//! `#[derive(tessivar::Display)]` implements `core::fmt::Display` for a struct or an enum, taking
//! the text from its doc comments (or from `#[tessivar("...")]`).
//!
//! ```
//! /// Hello {name}
//! #[derive(tessivar::Display)]
//! struct Greeting {
//!     name: String,
//! }
//!
//! assert_eq!(Greeting { name: "you".into() }.to_string(), "Hello you");
//! ```
//!
//! This file only carries tokens across to the C++ core and back; the derive itself is written
//! in C++ (see `src/` and `syntax/`).

extern crate proc_macro;

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};

/// Derives `core::fmt::Display` from the doc comment of a struct, or of each variant of an enum.
#[proc_macro_derive(
    Display,
    attributes(ignore_extra_doc_attributes, prefix_enum_doc_attributes, tessivar)
)]
pub fn derive_error(input: TokenStream) -> TokenStream {
    let flat = Flattened::from_stream(input);
    let output = flat.derive();
    match output.status() {
        ffi::TSV_OK => output.rebuild(&flat.spans),
        _ => {
            let message = output.panic_message();
            drop(output);
            panic!("{}", message);
        }
    }
}

/// `#[repr(C)]` mirror of `syntax/exchange.h`.
mod ffi {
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
}

use ffi::TsvToken;

/// Set on an output span handle: take the span at the handle, resolved at the call site.
const RESOLVE_AT_CALL_SITE: u32 = 0x8000_0000;

/// The input in exchange form: records in pre-order, their text, and the spans they refer to
/// (0 call site, 1 mixed site, then one per token tree).
struct Flattened {
    tokens: Vec<TsvToken>,
    text: Vec<u8>,
    spans: Vec<Span>,
}

impl Flattened {
    /// Walks the stream with an explicit stack, so no nesting depth can overflow ours.
    fn from_stream(input: TokenStream) -> Self {
        let mut flat = Flattened {
            tokens: Vec::new(),
            text: Vec::new(),
            spans: vec![Span::call_site(), Span::mixed_site()],
        };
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
                        flat.tokens[record].descendants = to_u32(flat.tokens.len() - record - 1);
                    }
                    levels.pop();
                }
            }
        }
        flat
    }

    fn push(&mut self, tree: &TokenTree) -> usize {
        let span = to_u32(self.spans.len());
        self.spans.push(tree.span());
        let (kind, detail, text) = match tree {
            TokenTree::Ident(ident) => (ffi::TSV_IDENT, 0, ident.to_string()),
            TokenTree::Punct(punct) => {
                let joint = u8::from(punct.spacing() == Spacing::Joint);
                (ffi::TSV_PUNCT, joint, punct.as_char().to_string())
            }
            TokenTree::Literal(literal) => (ffi::TSV_LITERAL, 0, literal.to_string()),
            TokenTree::Group(group) => (
                ffi::TSV_GROUP,
                delimiter_code(group.delimiter()),
                String::new(),
            ),
        };
        self.tokens.push(TsvToken {
            kind,
            detail,
            span,
            text_offset: to_u32(self.text.len()),
            text_len: to_u32(text.len()),
            ..TsvToken::default()
        });
        self.text.extend_from_slice(text.as_bytes());
        self.tokens.len() - 1
    }

    fn derive(&self) -> Output {
        let input = ffi::TsvStream {
            tokens: self.tokens.as_ptr(),
            token_count: self.tokens.len(),
            text: self.text.as_ptr(),
            text_len: self.text.len(),
            span_count: to_u32(self.spans.len()),
        };
        let mut output = Output(ffi::TsvResult {
            status: ffi::TSV_OK,
            tokens: std::ptr::null_mut(),
            token_count: 0,
            text: std::ptr::null_mut(),
            text_len: 0,
        });
        // SAFETY: `input` points into vectors that outlive the call; the core never unwinds and
        // leaves `output` owned by it until `tessivar_free`, which `Output` calls on drop.
        unsafe { ffi::tessivar_derive(&input, &mut output.0) };
        output
    }
}

fn to_u32(value: usize) -> u32 {
    u32::try_from(value).expect("tessivar: token stream too large")
}

fn delimiter_code(delimiter: Delimiter) -> u8 {
    match delimiter {
        Delimiter::Parenthesis => 0,
        Delimiter::Brace => 1,
        Delimiter::Bracket => 2,
        Delimiter::None => 3,
    }
}

fn delimiter_of(code: u8) -> Delimiter {
    match code {
        0 => Delimiter::Parenthesis,
        1 => Delimiter::Brace,
        2 => Delimiter::Bracket,
        _ => Delimiter::None,
    }
}

/// The core's answer; freed by the core when dropped, also when rebuilding panics.
struct Output(ffi::TsvResult);

impl Drop for Output {
    fn drop(&mut self) {
        // SAFETY: the result was filled by `tessivar_derive` and is released exactly once.
        unsafe { ffi::tessivar_free(&mut self.0) };
    }
}

impl Output {
    fn status(&self) -> i32 {
        self.0.status
    }

    fn records(&self) -> &[TsvToken] {
        if self.0.tokens.is_null() || self.0.token_count == 0 {
            return &[];
        }
        // SAFETY: the core allocated `token_count` records, alive until `tessivar_free`.
        unsafe { std::slice::from_raw_parts(self.0.tokens, self.0.token_count) }
    }

    fn text(&self) -> &[u8] {
        if self.0.text.is_null() || self.0.text_len == 0 {
            return &[];
        }
        // SAFETY: the core allocated `text_len` bytes, alive until `tessivar_free`.
        unsafe { std::slice::from_raw_parts(self.0.text, self.0.text_len) }
    }

    fn panic_message(&self) -> String {
        String::from_utf8_lossy(self.text()).into_owned()
    }

    fn text_of(&self, record: &TsvToken) -> &str {
        let start = record.text_offset as usize;
        let bytes = self.text().get(start..start + record.text_len as usize);
        bytes
            .and_then(|b| std::str::from_utf8(b).ok())
            .expect("tessivar: malformed output from the core")
    }

    /// Builds the stream bottom-up: a group is made once its last record has been read.
    fn rebuild(&self, spans: &[Span]) -> TokenStream {
        struct Open {
            trees: Vec<TokenTree>,
            end: usize,
            delimiter: Delimiter,
            span: Span,
        }
        fn close_until(index: usize, top: &mut Vec<TokenTree>, open: &mut Vec<Open>) {
            while open.last().is_some_and(|group| group.end <= index) {
                let done = open.pop().unwrap();
                let mut group = Group::new(done.delimiter, done.trees.into_iter().collect());
                group.set_span(done.span);
                open.last_mut()
                    .map_or(&mut *top, |parent| &mut parent.trees)
                    .push(group.into());
            }
        }
        let records = self.records();
        let mut top = Vec::new();
        let mut open: Vec<Open> = Vec::new();
        for (index, record) in records.iter().enumerate() {
            close_until(index, &mut top, &mut open);
            let span = span_of(record.span, spans);
            if record.kind == ffi::TSV_GROUP {
                let limit = open.last().map_or(records.len(), |parent| parent.end);
                let end = (index + 1)
                    .saturating_add(record.descendants as usize)
                    .min(limit);
                let delimiter = delimiter_of(record.detail);
                open.push(Open {
                    trees: Vec::new(),
                    end,
                    delimiter,
                    span,
                });
                continue;
            }
            let tree = self.leaf(record, span);
            open.last_mut()
                .map_or(&mut top, |parent| &mut parent.trees)
                .push(tree);
        }
        close_until(usize::MAX, &mut top, &mut open);
        top.into_iter().collect()
    }

    fn leaf(&self, record: &TsvToken, span: Span) -> TokenTree {
        let text = self.text_of(record);
        match record.kind {
            ffi::TSV_IDENT => match text.strip_prefix("r#") {
                Some(raw) => Ident::new_raw(raw, span).into(),
                None => Ident::new(text, span).into(),
            },
            ffi::TSV_PUNCT => {
                let spacing = if record.detail == 1 {
                    Spacing::Joint
                } else {
                    Spacing::Alone
                };
                let ch = text.chars().next().expect("tessivar: empty punctuation");
                let mut punct = Punct::new(ch, spacing);
                punct.set_span(span);
                punct.into()
            }
            _ => {
                let mut literal: Literal = text.parse().unwrap_or_else(|_| {
                    panic!("tessivar: the core produced an invalid literal `{text}`")
                });
                literal.set_span(span);
                literal.into()
            }
        }
    }
}

/// The span behind an output handle; handles the bridge never issued fall back to the call site.
fn span_of(handle: u32, spans: &[Span]) -> Span {
    let located = spans
        .get((handle & !RESOLVE_AT_CALL_SITE) as usize)
        .copied()
        .unwrap_or_else(Span::call_site);
    if handle & RESOLVE_AT_CALL_SITE != 0 {
        located.resolved_at(Span::call_site())
    } else {
        located
    }
}
