// Doc comments as rustc hands them to procedural macros: `#[doc = "..."]` attributes.
#pragma once

#include <string>
#include <string_view>

#include "syntax/token.hpp"

namespace tessivar::syntax::lex_doc {

// Appends `#` (`#` `!` when `inner`) and `[doc = "<text escaped>"]`; every token, the bracket
// group included, carries `span`, since rustc gives them all the doc comment's span.
void append_doc_attribute(TokenStream& out, std::string_view text, bool inner, Span span);

}  // namespace tessivar::syntax::lex_doc
