// A small builder for output token streams. The tokens it makes carry the builder's span unless
// a call names another.
#pragma once

#include <initializer_list>
#include <string_view>

#include "syntax/token.hpp"

namespace tessivar::syntax {

class Quote {
 public:
  explicit Quote(Span span = Span::call_site()) : span_(span) {}

  Quote& ident(std::string_view text) { return ident(text, span_); }
  Quote& ident(std::string_view text, Span span);
  // Several characters become one `Punct` each, all `Joint` but the last: "::", "->", "=>".
  Quote& punct(std::string_view chars) { return punct(chars, span_); }
  Quote& punct(std::string_view chars, Span span);
  // A literal written as source text, e.g. "\": \"" or "42".
  Quote& literal(std::string_view source_text) {
    return token(TokenTree::literal(source_text, span_));
  }
  Quote& group(Delimiter delimiter, TokenStream inner);
  Quote& group(Delimiter delimiter, Quote&& inner) {
    return group(delimiter, std::move(inner).take());
  }
  // `::a::b::c`, every `::` and word with the builder's span.
  Quote& path(std::initializer_list<std::string_view> segments);
  Quote& token(TokenTree token);
  Quote& tokens(const TokenStream& tokens);
  Quote& tokens(TokenStream&& tokens);

  const TokenStream& stream() const { return out_; }
  TokenStream take() && { return std::move(out_); }

 private:
  Span span_;
  TokenStream out_;
};

}  // namespace tessivar::syntax
