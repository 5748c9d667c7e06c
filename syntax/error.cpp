/*
 * Builds errors that span a run of tokens and renders errors as Rust tokens or as debug text.
 */
#include "syntax/error.hpp"

#include "syntax/literal.hpp"

namespace tessivar::syntax {

TokenStream to_compile_error(const SpannedError& error) {
  TokenStream out;
  auto path_sep = [&] {
    out.push_back(TokenTree::punct(':', Spacing::Joint, error.start));
    out.push_back(TokenTree::punct(':', Spacing::Alone, error.start));
  };
  // The leading `::` keeps a local item named `core` from being picked up instead.
  path_sep();
  out.push_back(TokenTree::ident("core", error.start));
  path_sep();
  out.push_back(TokenTree::ident("compile_error", error.start));
  out.push_back(TokenTree::punct('!', Spacing::Alone, error.start));
  TokenStream message{make_string_literal(error.message, error.end)};
  // With braces the macro call needs no semicolon after it in item position.
  out.push_back(TokenTree::group(Delimiter::Brace, std::move(message), error.end));
  return out;
}

std::string debug_form(const SpannedError& error) {
  return "Error(\"" + escape_debug(error.message) + "\")";
}

SpannedError error_over(const TokenStream& tokens, std::string message) {
  // An empty stream has no first or last token, so both ends fall back to the call site.
  Span start = tokens.empty() ? Span::call_site() : tokens.front().span;
  Span end = tokens.empty() ? start : tokens.back().span;
  return SpannedError{std::move(message), start, end};
}

}  // namespace tessivar::syntax
