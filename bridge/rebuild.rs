//! The core's answer turned back into the compiler's token stream.

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};

use crate::ffi::{self, TsvToken};

/// Set on an output span handle: take the span at the handle, resolved at the call site.
const RESOLVE_AT_CALL_SITE: u32 = 0x8000_0000;

/// The core's answer; freed by the core when dropped, also when rebuilding panics.
pub(crate) struct Output(pub(crate) ffi::TsvResult);

impl Drop for Output {
    fn drop(&mut self) {
        // SAFETY: the result was filled by `tessivar_derive` and is released exactly once.
        unsafe { ffi::tessivar_free(&mut self.0) };
    }
}

impl Output {
    pub(crate) fn status(&self) -> i32 {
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

    pub(crate) fn panic_message(&self) -> String {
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
    pub(crate) fn rebuild(&self, spans: &[Span]) -> TokenStream {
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

fn delimiter_of(code: u8) -> Delimiter {
    match code {
        0 => Delimiter::Parenthesis,
        1 => Delimiter::Brace,
        2 => Delimiter::Bracket,
        _ => Delimiter::None,
    }
}
