/*
 * Appends tokens to the single stream the builder owns and returns the builder, so chained calls
 * come out in the order they are written.
 */
#include "syntax/quote.hpp"

namespace tessivar::syntax {

Quote& Quote::ident(std::string_view text, Span span) {
  out_.push_back(TokenTree::ident(text, span));
  return *this;
}

Quote& Quote::punct(std::string_view chars, Span span) {
  for (std::size_t i = 0; i < chars.size(); ++i) {
    auto spacing = i + 1 < chars.size() ? Spacing::Joint : Spacing::Alone;
    out_.push_back(TokenTree::punct(chars[i], spacing, span));
  }
  return *this;
}

Quote& Quote::group(Delimiter delimiter, TokenStream inner) {
  out_.push_back(TokenTree::group(delimiter, std::move(inner), span_));
  return *this;
}

Quote& Quote::path(std::initializer_list<std::string_view> segments) {
  // The `::` comes before every segment, the first included: {"core", "fmt"} gives `::core::fmt`,
  // six tokens, since each `::` is two puncts.
  for (auto segment : segments) punct("::").ident(segment);
  return *this;
}

Quote& Quote::token(TokenTree token) {
  out_.push_back(std::move(token));
  return *this;
}

Quote& Quote::tokens(const TokenStream& tokens) {
  append(out_, tokens);
  return *this;
}

Quote& Quote::tokens(TokenStream&& tokens) {
  append(out_, std::move(tokens));
  return *this;
}

}  // namespace tessivar::syntax
