#include "syntax/cursor.hpp"

#include <utility>

#include "syntax/messages.hpp"

namespace tessivar::syntax {

bool is_path_separator_at(const TokenStream& tokens, std::size_t i) {
  return i + 1 < tokens.size() && tokens[i].is_punct(':') && tokens[i].spacing == Spacing::Joint &&
         tokens[i + 1].is_punct(':');
}

const TokenTree* Cursor::peek(std::size_t ahead) const {
  std::size_t index = pos_ + ahead;
  return index < tokens_->size() ? &(*tokens_)[index] : nullptr;
}

bool Cursor::peek_punct(char c, std::size_t ahead) const {
  const TokenTree* token = peek(ahead);
  return token != nullptr && token->is_punct(c);
}

bool Cursor::peek_ident(std::string_view text, std::size_t ahead) const {
  const TokenTree* token = peek(ahead);
  return token != nullptr && token->is_ident() && token->text == text;
}

bool Cursor::peek_group(Delimiter delimiter, std::size_t ahead) const {
  const TokenTree* token = peek(ahead);
  return token != nullptr && token->is_group(delimiter);
}

bool Cursor::peek_path_sep(std::size_t ahead) const {
  return is_path_separator_at(*tokens_, pos_ + ahead);
}

bool Cursor::peek_arrow() const {
  return peek_punct('-') && peek()->spacing == Spacing::Joint && peek_punct('>', 1);
}

bool Cursor::peek_lifetime() const {
  const TokenTree* next_token = peek(1);
  return peek_punct('\'') && peek()->spacing == Spacing::Joint && next_token != nullptr &&
         next_token->is_ident();
}

TokenTree Cursor::take() {
  std::size_t index = pos_++;
  // The emptied token keeps its place in the stream, so later positions do not shift.
  if (owned_ != nullptr) return std::move((*owned_)[index]);
  return (*tokens_)[index];
}

// Straight from the stream into `out`, without the temporary that `take` would make.
void Cursor::take_into(TokenStream& out, std::size_t count) {
  // Stops quietly at the end: asked for 5 tokens with 2 left, it appends 2 and reports nothing.
  for (; count > 0 && !at_end(); --count, ++pos_) {
    if (owned_ != nullptr) {
      out.push_back(std::move((*owned_)[pos_]));
    } else {
      out.push_back((*tokens_)[pos_]);
    }
  }
}

SpannedError Cursor::expected(std::string_view what) const {
  if (at_end()) {
    return SpannedError{messages::unexpected_end(what), end_span_, end_span_};
  }
  Span here = peek()->span;
  return SpannedError{messages::expected(what), here, here};
}

SpannedError Cursor::unexpected() const {
  Span here = at_end() ? end_span_ : peek()->span;
  return SpannedError{std::string(messages::kUnexpectedToken), here, here};
}

}  // namespace tessivar::syntax
