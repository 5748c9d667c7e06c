//! The core's answer turned back into the compiler's token stream.

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};

use crate::ffi::{self, TsvToken, TSV_RESOLVE_AT_CALL_SITE};

/// The core's answer; freed by the core when dropped, also when rebuilding panics.
pub(crate) struct Output(pub(crate) ffi::TsvResult);

impl Drop for Output {
    fn drop(&mut self) {
        // SAFETY: the result was filled by `tessivar_derive` and is released exactly once.
        unsafe { ffi::tessivar_free(&mut self.0) };
    }
}

impl Output {
    /// A result for the core to fill: empty, so freeing it unfilled is harmless.
    pub(crate) fn empty() -> Self {
        Output(ffi::TsvResult {
            status: ffi::TSV_OK,
            tokens: std::ptr::null_mut(),
            token_count: 0,
            text: std::ptr::null_mut(),
            text_len: 0,
        })
    }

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

    /// Builds the stream bottom-up: a group is made once its last record has been read. Every
    /// finished tree waits on one shared stack, and a closing group takes its members off the
    /// top, so no group needs a vector of its own.
    pub(crate) fn rebuild(&self, spans: &[Span]) -> TokenStream {
        let records = self.records();
        // Checked once as a whole; each record then only needs its bounds and char boundaries.
        let Ok(text) = std::str::from_utf8(self.text()) else {
            malformed();
        };
        let mut spans = Spans::new(spans);
        let mut trees: Vec<TokenTree> = Vec::with_capacity(records.len());
        let mut open: Vec<Open> = Vec::new();
        // The end of the innermost open group, kept at hand so most records skip `close_until`.
        let mut next_end = usize::MAX;
        // A plain loop: a range iterator costs several calls per record when unoptimised.
        let mut index = 0;
        while index < records.len() {
            if index >= next_end {
                next_end = close_until(index, &mut trees, &mut open);
            }
            let record = &records[index];
            let span = spans.get(record.span);
            if record.kind == ffi::TSV_GROUP {
                let limit = next_end.min(records.len());
                let end = (index + 1)
                    .saturating_add(record.descendants as usize)
                    .min(limit);
                open.push(Open {
                    first: trees.len(),
                    end,
                    delimiter: delimiter_of(record.detail),
                    span,
                });
                next_end = end;
            } else {
                trees.push(leaf(record, text, span));
            }
            index += 1;
        }
        close_until(usize::MAX, &mut trees, &mut open);
        TokenStream::from_iter(trees)
    }
}

/// A group whose records are still being read; its members are `trees[first..]`.
struct Open {
    first: usize,
    end: usize,
    delimiter: Delimiter,
    span: Span,
}

/// Closes every group that ends at or before `index`; gives the end of the group left open.
fn close_until(index: usize, trees: &mut Vec<TokenTree>, open: &mut Vec<Open>) -> usize {
    while let Some(done) = open.pop() {
        if done.end > index {
            let end = done.end;
            open.push(done);
            return end;
        }
        let stream = TokenStream::from_iter(trees.drain(done.first..));
        let mut group = Group::new(done.delimiter, stream);
        group.set_span(done.span);
        trees.push(TokenTree::Group(group));
    }
    usize::MAX
}

fn text_of<'a>(text: &'a str, record: &TsvToken) -> &'a str {
    let start = record.text_offset as usize;
    match text.get(start..start + record.text_len as usize) {
        Some(text) => text,
        None => malformed(),
    }
}

fn leaf(record: &TsvToken, text: &str, span: Span) -> TokenTree {
    match record.kind {
        ffi::TSV_PUNCT => TokenTree::Punct(punct(record, text.as_bytes(), span)),
        ffi::TSV_IDENT => {
            let text = text_of(text, record);
            TokenTree::Ident(match text.strip_prefix("r#") {
                Some(raw) => Ident::new_raw(raw, span),
                None => Ident::new(text, span),
            })
        }
        ffi::TSV_LITERAL => {
            let mut literal = literal(text_of(text, record));
            literal.set_span(span);
            TokenTree::Literal(literal)
        }
        _ => malformed(),
    }
}

/// Punctuation is one ASCII byte; any other byte makes `Punct::new` refuse it.
fn punct(record: &TsvToken, text: &[u8], span: Span) -> Punct {
    let start = record.text_offset as usize;
    if record.text_len != 1 || start >= text.len() {
        malformed();
    }
    let spacing = match record.detail {
        ffi::TSV_ALONE => Spacing::Alone,
        ffi::TSV_JOINT => Spacing::Joint,
        _ => malformed(),
    };
    let mut punct = Punct::new(char::from(text[start]), spacing);
    punct.set_span(span);
    punct
}

/// A plain string literal is made on this side of the compiler's interface; anything else is
/// parsed by the compiler, a round trip per literal.
fn literal(text: &str) -> Literal {
    if is_plain_string(text.as_bytes()) {
        return Literal::string(&text[1..text.len() - 1]);
    }
    text.parse()
        .unwrap_or_else(|_| panic!("tessivar: the core produced an invalid literal `{text}`"))
}

/// `"..."` holding only printable ASCII other than quotes and `\`: the characters that
/// `Literal::string` keeps as they are, so it gives the very same token. A plain loop, as this
/// runs unoptimised in the user's dev profile.
fn is_plain_string(text: &[u8]) -> bool {
    let last = text.len().wrapping_sub(1);
    if text.len() < 2 || text[0] != b'"' || text[last] != b'"' {
        return false;
    }
    let mut i = 1;
    while i < last {
        let b = text[i];
        if !matches!(b, b' '..=b'~') || matches!(b, b'"' | b'\'' | b'\\') {
            return false;
        }
        i += 1;
    }
    true
}

/// The spans behind output handles. A handle with the high bit set costs the compiler a round
/// trip to resolve, so each is resolved once per expansion.
struct Spans<'a> {
    located: &'a [Span],
    resolved: Vec<Option<Span>>,
}

impl<'a> Spans<'a> {
    fn new(located: &'a [Span]) -> Self {
        Spans {
            located,
            resolved: vec![None; located.len()],
        }
    }

    /// Handles the bridge never issued fall back to the call site.
    fn get(&mut self, handle: u32) -> Span {
        let index = (handle & !TSV_RESOLVE_AT_CALL_SITE) as usize;
        if index >= self.located.len() {
            return Span::call_site();
        }
        let located = self.located[index];
        if handle & TSV_RESOLVE_AT_CALL_SITE == 0 {
            return located;
        }
        *self.resolved[index].get_or_insert_with(|| located.resolved_at(Span::call_site()))
    }
}

fn delimiter_of(code: u8) -> Delimiter {
    match code {
        ffi::TSV_PARENTHESIS => Delimiter::Parenthesis,
        ffi::TSV_BRACE => Delimiter::Brace,
        ffi::TSV_BRACKET => Delimiter::Bracket,
        ffi::TSV_NO_DELIMITER => Delimiter::None,
        _ => malformed(),
    }
}

fn malformed() -> ! {
    panic!("tessivar: malformed output from the core")
}
