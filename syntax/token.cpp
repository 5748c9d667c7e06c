/*
 * Builds single tokens, joins streams and renders both as text. Rendering appends to one string
 * through two `print` overloads that call each other: the stream overload places the spaces, the
 * token overload writes text or descends into a group. Each level of nested groups therefore takes
 * call stack.
 */
#include "syntax/token.hpp"

#include <iterator>

namespace tessivar::syntax {

TokenTree TokenTree::ident(std::string_view text, Span span) {
  TokenTree t;
  t.kind = TokenKind::Ident;
  t.text = text;
  t.span = span;
  return t;
}

TokenTree TokenTree::punct(char c, Spacing spacing, Span span) {
  TokenTree t;
  t.kind = TokenKind::Punct;
  t.text = std::string(1, c);
  t.spacing = spacing;
  t.span = span;
  return t;
}

TokenTree TokenTree::literal(std::string_view source_text, Span span) {
  TokenTree t;
  t.kind = TokenKind::Literal;
  t.text = source_text;
  t.span = span;
  return t;
}

TokenTree TokenTree::group(Delimiter delimiter, TokenStream stream, Span span) {
  TokenTree t;
  t.kind = TokenKind::Group;
  t.delimiter = delimiter;
  t.stream = std::move(stream);
  t.span = span;
  return t;
}

bool TokenTree::is_one_of(std::initializer_list<std::string_view> texts) const {
  for (auto t : texts) {
    if (is(t)) return true;
  }
  return false;
}

// `tokens` must not be `out` itself: `insert` may not be given a range of the vector it grows.
void append(TokenStream& out, const TokenStream& tokens) {
  out.insert(out.end(), tokens.begin(), tokens.end());
}

// An empty `out` takes over the whole vector; otherwise the tokens are moved across one by one, so
// the caller must not rely on what `tokens` holds afterwards.
void append(TokenStream& out, TokenStream&& tokens) {
  if (out.empty()) {
    out = std::move(tokens);
    return;
  }
  out.insert(out.end(), std::make_move_iterator(tokens.begin()),
             std::make_move_iterator(tokens.end()));
}

namespace {

void print(std::string& out, const TokenStream& tokens);

void print(std::string& out, const TokenTree& t) {
  switch (t.kind) {
    case TokenKind::Ident:
    case TokenKind::Literal:
    case TokenKind::Punct:
      out += t.text;
      return;
    case TokenKind::Group: {
      // Indexed by the numeric value of `Delimiter`, so the order must follow the enum; `None`
      // prints just its contents.
      static constexpr const char* kOpen[] = {"(", "{", "[", ""};
      static constexpr const char* kClose[] = {")", "}", "]", ""};
      auto d = static_cast<int>(t.delimiter);
      out += kOpen[d];
      print(out, t.stream);
      out += kClose[d];
      return;
    }
  }
}

void print(std::string& out, const TokenStream& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const auto& t = tokens[i];
    print(out, t);
    // A joint punct clings to what follows: `a`, `:` joint, `:` alone, `b` prints as `a :: b`.
    bool joint = t.is_punct() && t.spacing == Spacing::Joint;
    if (i + 1 < tokens.size() && !joint) out += ' ';
  }
}

}  // namespace

std::string to_string(const TokenStream& tokens) {
  std::string out;
  print(out, tokens);
  return out;
}

std::string to_string(const TokenTree& token) {
  std::string out;
  print(out, token);
  return out;
}

}  // namespace tessivar::syntax
