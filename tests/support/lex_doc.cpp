/*
 * Builds the attribute's tokens directly, filling the inner stream before it is moved into the
 * bracket group.
 */
#include "tests/support/lex_doc.hpp"

#include "syntax/literal.hpp"

namespace tessivar::syntax::lex_doc {

void append_doc_attribute(TokenStream& out, std::string_view text, bool inner, Span span) {
  out.push_back(TokenTree::punct('#', Spacing::Alone, span));
  if (inner) out.push_back(TokenTree::punct('!', Spacing::Alone, span));
  TokenStream attribute;
  attribute.reserve(3);
  attribute.push_back(TokenTree::ident("doc", span));
  attribute.push_back(TokenTree::punct('=', Spacing::Alone, span));
  // The literal holds source text with its quotes, so a `"` in the comment has to be escaped or it
  // would end the string.
  attribute.push_back(TokenTree::literal(
      "\"" + syntax::escape_debug(text, /*escape_single_quote=*/true) + "\"", span));
  out.push_back(TokenTree::group(Delimiter::Bracket, std::move(attribute), span));
}

}  // namespace tessivar::syntax::lex_doc
