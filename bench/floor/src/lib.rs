//! The cheapest possible derive: it walks every token of its input, so the compiler has to hand
//! the whole item over, and answers with an empty stream. It declares the same helper attributes
//! as the real derive, so the same annotated source compiles against it.

use proc_macro::{TokenStream, TokenTree};

fn walk(stream: TokenStream) -> usize {
    let mut seen = 0;
    for tree in stream {
        seen += 1;
        if let TokenTree::Group(group) = tree {
            seen += walk(group.stream());
        }
    }
    seen
}

#[proc_macro_derive(
    Display,
    attributes(ignore_extra_doc_attributes, prefix_enum_doc_attributes, tessivar)
)]
pub fn derive(input: TokenStream) -> TokenStream {
    std::hint::black_box(walk(input));
    TokenStream::new()
}
