// The token-stream layer: value types that mirror the compiler's token trees.
//
// Spans are opaque handles into a table that the bridge keeps on the Rust side; the core never
// sees a location, it only copies handles from input tokens to output tokens.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar::syntax {

class Span {
 public:
  // Set on a handle to ask the bridge for `span.resolved_at(Span::call_site())`: the token stays
  // located where the handle points but resolves names as code written at the call site would.
  static constexpr std::uint32_t kResolveAtCallSite = 0x8000'0000u;

  constexpr Span() = default;
  constexpr explicit Span(std::uint32_t handle) : handle_(handle) {}

  static constexpr Span call_site() { return Span(0); }
  static constexpr Span mixed_site() { return Span(1); }

  constexpr Span resolved_at_call_site() const { return Span(handle_ | kResolveAtCallSite); }
  constexpr std::uint32_t handle() const { return handle_; }

  friend constexpr bool operator==(Span, Span) = default;

 private:
  std::uint32_t handle_ = 0;
};

enum class Spacing : std::uint8_t { Alone = 0, Joint = 1 };
enum class Delimiter : std::uint8_t { Parenthesis = 0, Brace = 1, Bracket = 2, None = 3 };
enum class TokenKind : std::uint8_t { Ident = 0, Punct = 1, Literal = 2, Group = 3 };

struct TokenTree;
using TokenStream = std::vector<TokenTree>;

struct TokenTree {
  TokenKind kind = TokenKind::Ident;
  // Identifier text (a raw identifier keeps its `r#`), the one punctuation character, or the
  // literal exactly as written in source; empty for a group.
  std::string text;
  Span span;
  Spacing spacing = Spacing::Alone;       // punctuation only
  Delimiter delimiter = Delimiter::None;  // groups only
  TokenStream stream;                     // groups only

  // Defined out of line: inlined into every user, the recursion through `stream` made each file
  // that touches a syntax tree compile a deep chain of vector and string code. Copy and
  // destruction walk the tree with a heap worklist, so deep groups cost no call stack.
  TokenTree() noexcept;
  TokenTree(const TokenTree& other);
  TokenTree(TokenTree&& other) noexcept;
  TokenTree& operator=(const TokenTree& other);
  TokenTree& operator=(TokenTree&& other) noexcept;
  ~TokenTree();

  static TokenTree ident(std::string_view text, Span span = Span::call_site());
  static TokenTree punct(char c, Spacing spacing = Spacing::Alone, Span span = Span::call_site());
  static TokenTree literal(std::string_view source_text, Span span = Span::call_site());
  static TokenTree group(Delimiter delimiter, TokenStream stream, Span span = Span::call_site());

  bool is_ident() const { return kind == TokenKind::Ident; }
  bool is_punct() const { return kind == TokenKind::Punct; }
  bool is_literal() const { return kind == TokenKind::Literal; }
  bool is_group() const { return kind == TokenKind::Group; }
  bool is_group(Delimiter d) const { return is_group() && delimiter == d; }
  bool is_punct(char c) const { return is_punct() && text.size() == 1 && text[0] == c; }
  // An identifier or a punctuation character with exactly this text.
  bool is(std::string_view t) const { return (is_ident() || is_punct()) && text == t; }
  bool is_one_of(std::initializer_list<std::string_view> texts) const;
  // The token tree inside an invisible group that holds exactly one, as `macro_rules!` hands
  // over a fragment; nullptr for any other token.
  const TokenTree* sole_in_invisible_group() const {
    return is_group(Delimiter::None) && stream.size() == 1 ? &stream.front() : nullptr;
  }

  // Structural equality, spans and spacing included.
  friend bool operator==(const TokenTree&, const TokenTree&) = default;
};

// Identifier equality as the compiler's interface defines it: by text, spans ignored.
inline bool same_ident(const TokenTree& a, const TokenTree& b) {
  return a.is_ident() && b.is_ident() && a.text == b.text;
}

void append(TokenStream& out, const TokenStream& tokens);
void append(TokenStream& out, TokenStream&& tokens);

// Source text of a stream as the compiler would print it; used by tests and diagnostics.
std::string to_string(const TokenStream& tokens);
std::string to_string(const TokenTree& token);

}  // namespace tessivar::syntax
