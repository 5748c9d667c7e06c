// A read position in one token stream, for the derive-input parser.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "syntax/error.hpp"
#include "syntax/token.hpp"

namespace tessivar::syntax {

// `::` at `tokens[i]`: a joint colon and a colon. The one test of it, for the cursor and for
// readers that index a stream themselves.
bool is_path_separator_at(const TokenStream& tokens, std::size_t i);

class Cursor {
 public:
  // `end_span` is where "unexpected end of input" errors point: the span of the group whose
  // contents are read, or the call-site span for the whole input.
  Cursor(const TokenStream& tokens, Span end_span) : tokens_(&tokens), end_span_(end_span) {}
  // A cursor that moves the tokens it passes out of `tokens` instead of copying them: for a
  // stream nobody reads again, as the decoded input of one derive. Tokens behind the cursor are
  // left moved-from; tokens at and after it are intact, so peeks and errors see what they did.
  static Cursor consuming(TokenStream& tokens, Span end_span) {
    Cursor cursor(tokens, end_span);
    cursor.owned_ = &tokens;
    return cursor;
  }

  bool at_end() const { return pos_ >= tokens_->size(); }
  // The token `ahead` places after the current one, or nullptr past the end.
  const TokenTree* peek(std::size_t ahead = 0) const;
  bool peek_punct(char c, std::size_t ahead = 0) const;
  bool peek_ident(std::string_view text, std::size_t ahead = 0) const;
  bool peek_group(Delimiter delimiter, std::size_t ahead = 0) const;
  // `::`: a joint colon and a colon.
  bool peek_path_sep(std::size_t ahead = 0) const;
  // `->`: a joint minus and `>`.
  bool peek_arrow() const;
  // A lifetime: a joint `'` and an identifier.
  bool peek_lifetime() const;

  // The current token, moving past it; the cursor must not be at the end.
  const TokenTree& next() { return (*tokens_)[pos_++]; }
  // The current token as a value, moving past it: moved out of a consuming cursor's stream,
  // copied otherwise. The cursor must not be at the end.
  TokenTree take();
  // Moves the next `count` tokens to the end of `out`, as `take` gives them.
  void take_into(TokenStream& out, std::size_t count = 1);

  // "expected <what>" at the current token, or "unexpected end of input, expected <what>" at
  // the end span.
  SpannedError expected(std::string_view what) const;
  // "unexpected token" at the current token.
  SpannedError unexpected() const;

 private:
  const TokenStream* tokens_;
  TokenStream* owned_ = nullptr;  // the same stream, when the cursor consumes it
  Span end_span_;
  std::size_t pos_ = 0;
};

}  // namespace tessivar::syntax
