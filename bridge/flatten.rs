//! The input in exchange form: one walk over the compiler's token stream.

use proc_macro::{Delimiter, Spacing, Span, TokenStream, TokenTree};

use crate::ffi::{self, TsvToken};
use crate::rebuild::Output;

/// The input in exchange form: records in pre-order, their text, and the spans they refer to
/// (0 call site, 1 mixed site, then one per token tree).
pub(crate) struct Flattened {
    tokens: Vec<TsvToken>,
    text: Vec<u8>,
    pub(crate) spans: Vec<Span>,
}

impl Flattened {
    /// Walks the stream with an explicit stack, so no nesting depth can overflow ours.
    pub(crate) fn from_stream(input: TokenStream) -> Self {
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

    pub(crate) fn derive(&self) -> Output {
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
