/*
 * Turns source text into token streams, parsed items and comparable strings for the unit tests.
 * The other text helpers start from tokens, so expected and actual text can pass through the same
 * lexer and printer. Failures are recorded in the running test without stopping it, and the caller
 * goes on with an empty result.
 */
#include "tests/unit/support.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "syntax/parse.hpp"
#include "tests/support/lexer.hpp"

namespace tessivar::test {

syntax::TokenStream tokens(std::string_view source) {
  auto lexed = syntax::lex(source);
  if (!lexed.ok()) {
    ADD_FAILURE() << "lex error: " << lexed.error().message << "\n  in: " << source;
    return {};
  }
  // The move is explicit because a member of a local is not moved on return by itself.
  return std::move(lexed->tokens);
}

syntax::DeriveInput parse(std::string_view source) {
  auto parsed = syntax::parse_derive_input(tokens(source));
  if (!parsed.ok()) {
    ADD_FAILURE() << "parse error: " << parsed.error().message << "\n  in: " << source;
    return {};
  }
  return std::move(*parsed);
}

std::string as_printed(std::string_view source) {
  return syntax::to_string(tokens(source));
}

std::string expected_impl(std::string_view head, std::string_view body) {
  std::string source(head);
  // The head stops before the impl's opening brace, and the braces in the body must balance, or
  // the text does not lex.
  source += " { fn fmt(&self, formatter: &mut ::core::fmt::Formatter) -> ::core::fmt::Result { ";
  source += body;
  source += " } }";
  return as_printed(source);
}

namespace {

void dump_into(std::string& out, const syntax::TokenStream& tokens) {
  using syntax::TokenKind;
  for (const auto& t : tokens) {
    // Each finished token ends in its handle, so an opening bracket at the end means a group has
    // just begun and needs no space.
    if (!out.empty() && out.back() != '(' && out.back() != '[' && out.back() != '{') out += ' ';
    auto handle = std::to_string(t.span.handle() & ~syntax::Span::kResolveAtCallSite);
    if (t.span.handle() & syntax::Span::kResolveAtCallSite) handle += "c";
    if (t.kind == TokenKind::Group) {
      // Indexed by the numeric value of Delimiter, so the order must match that enum.
      static constexpr const char* kOpen[] = {"(", "{", "[", "<none>("};
      static constexpr const char* kClose[] = {")", "}", "]", ")"};
      auto d = static_cast<int>(t.delimiter);
      out += kOpen[d];
      dump_into(out, t.stream);
      out += kClose[d];
      out += "@" + handle;
    } else {
      out += t.text;
      // A joint `-` with handle 4 prints as `-~@4`.
      if (t.kind == TokenKind::Punct && t.spacing == syntax::Spacing::Joint) out += "~";
      out += "@" + handle;
    }
  }
}

}  // namespace

std::string dump(const syntax::TokenStream& tokens) {
  std::string out;
  dump_into(out, tokens);
  return out;
}

std::vector<TsvToken> nested_groups(std::size_t depth) {
  std::vector<TsvToken> tokens(depth);
  for (std::size_t i = 0; i < depth; ++i) {
    // Depth 3 gives handles 2, 3, 4 and last fields 2, 1, 0: the number of groups nested below
    // each. Depth 0 gives an empty vector.
    tokens[i] = {TSV_GROUP,
                 0,
                 0,
                 static_cast<std::uint32_t>(i + 2),
                 0,
                 0,
                 static_cast<std::uint32_t>(depth - i - 1)};
  }
  return tokens;
}

}  // namespace tessivar::test
