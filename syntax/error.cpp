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

namespace {

// An empty invisible group, as an empty `$v:vis` arrives, stands for no source text: an error
// pointing at it would start at the fragment's place in the macro body instead of the item's
// first attribute or keyword.
bool is_nothing(const TokenTree& token) {
  return token.is_group(Delimiter::None) && token.stream.empty();
}

}  // namespace

SpannedError error_over(const TokenStream& tokens, std::string message) {
  std::size_t first = 0;
  std::size_t last = tokens.size();
  while (first < last && is_nothing(tokens[first])) ++first;
  while (last > first && is_nothing(tokens[last - 1])) --last;
  Span start = first == last ? Span::call_site() : tokens[first].span;
  Span end = last - first <= 1 ? start : tokens[last - 1].span;
  return SpannedError{std::move(message), start, end};
}

}  // namespace tessivar::syntax
