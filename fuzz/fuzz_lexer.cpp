// The lexer and the string-literal decoder on arbitrary source text. Nothing may crash; every
// string literal the lexer produces either has no value or has one that a new literal
// reproduces; and the printed form of the tokens lexes back to the same tokens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.hpp"
#include "syntax/literal.hpp"
#include "tests/support/lexer.hpp"

namespace tessivar::fuzz {
namespace {

using syntax::TokenStream;
using syntax::TokenTree;

// Pre-order, without recursion.
std::vector<const TokenTree*> all_tokens(const TokenStream& tokens) {
  std::vector<const TokenTree*> out;
  std::vector<const TokenStream*> pending{&tokens};
  while (!pending.empty()) {
    const TokenStream* stream = pending.back();
    pending.pop_back();
    for (auto it = stream->rbegin(); it != stream->rend(); ++it) {
      if (it->is_group()) pending.push_back(&it->stream);
    }
    for (const auto& tree : *stream) out.push_back(&tree);
  }
  return out;
}

// Everything but the spans, which a second lexing hands out anew.
bool same_tokens(const TokenStream& a, const TokenStream& b) {
  const auto left = all_tokens(a);
  const auto right = all_tokens(b);
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    const TokenTree& x = *left[i];
    const TokenTree& y = *right[i];
    if (x.kind != y.kind || x.text != y.text || x.stream.size() != y.stream.size()) return false;
    if (x.is_punct() && x.spacing != y.spacing) return false;
    if (x.is_group() && x.delimiter != y.delimiter) return false;
  }
  return true;
}

void check_string_literal(const TokenTree& token) {
  auto value = syntax::string_value(token);
  if (!value) return;
  const TokenTree made = syntax::make_string_literal(*value, token.span);
  require(syntax::string_value(made) == value, "a new literal keeps the value");
  auto relexed = syntax::lex(made.text);
  require(relexed.ok() && relexed->tokens.size() == 1 && relexed->tokens[0].is_literal() &&
              relexed->tokens[0].text == made.text,
          "a new literal lexes as itself");
}

}  // namespace
}  // namespace tessivar::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessivar;
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  auto lexed = syntax::lex(source);
  if (!lexed.ok()) return 0;
  for (const auto* token : fuzz::all_tokens(lexed->tokens)) {
    if (token->is_literal()) fuzz::check_string_literal(*token);
  }
  // A blank in front: printed text that starts with `#!` would otherwise be taken for a shebang
  // line, which only the very start of a file can hold. A carriage return kept in a literal (in
  // the blanks skipped after `\` at a line end) may end up before a line feed, where loading the
  // printed text as a file would drop it, as it drops every CR of a CRLF.
  const std::string printed = " " + syntax::to_string(lexed->tokens);
  if (printed.find("\r\n") != std::string::npos) return 0;
  auto again = syntax::lex(printed);
  fuzz::require(again.ok(), "printed tokens lex again");
  if (again.ok()) {
    fuzz::require(fuzz::same_tokens(lexed->tokens, again->tokens),
                  "printed tokens lex to the same tokens");
  }
  return 0;
}
