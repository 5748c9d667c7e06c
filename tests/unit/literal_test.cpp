/*
 * Checks both directions between a Rust string literal and its value: string_value decodes,
 * make_string_literal encodes. The decoding table builds each token straight from its text, so
 * malformed spellings reach string_value without passing a lexer. The last test closes the loop:
 * it encodes a value, decodes it again, and lexes the encoded text to show that it forms one
 * token.
 */
#include "syntax/literal.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/lexer.hpp"

namespace tessivar::syntax {
namespace {

using namespace std::string_literals;

struct ValueCase {
  std::string source_text;
  // Empty means the token has no string value, which differs from the literal "" whose value is an
  // empty string.
  std::optional<std::string> value;
};

TEST(StringValue, ResolvesLiteralsByRustRules) {
  const ValueCase cases[] = {
      {R"("plain")", "plain"},
      {R"("")", ""},
      {R"("n\nr\rt\tb\\z\0q\'d\"")", "n\nr\rt\tb\\z\0q'd\""s},
      {R"("\x41\x7F")", "A\x7F"},
      {R"("\u{41}\u{e9}\u{1F600}")", "A\u00e9\U0001F600"},
      {R"("\u{1_F6_0_0}")", "\U0001F600"},
      {R"("\u{10FFFF}")", "\U0010FFFF"},
      {"\"a\\\n  \t\n b\"", "ab"},  // continuation skips the line feed and all white space after
      {"\"a\\\n\"", "a"},
      {"\"multi\nline\"", "multi\nline"},
      {"\"\u00e9t\u00e9\"", "\u00e9t\u00e9"},
      {R"("with"suffix)", "with"},
      {R"(r"a\nb")", R"(a\nb)"},
      {R"(r#"say "hi""#)", R"(say "hi")"},
      {R"(r##"a"#b"##)", R"(a"#b)"},
      {R"(r"raw"sfx)", "raw"},
      // Malformed escapes.
      {R"("\q")", std::nullopt},
      {R"("\x80")", std::nullopt},
      {R"("\x4")", std::nullopt},
      {R"("\u41")", std::nullopt},
      {R"("\u{}")", std::nullopt},
      {R"("\u{_41}")", std::nullopt},
      {R"("\u{1234567}")", std::nullopt},
      {R"("\u{D800}")", std::nullopt},
      {R"("\u{110000}")", std::nullopt},
      {R"("\u{41")", std::nullopt},
      {R"("trailing\")", std::nullopt},
      {"\"bare\rcr\"", std::nullopt},
      // Not plain string literals.
      {R"(b"bytes")", std::nullopt},
      {R"(br"bytes")", std::nullopt},
      {R"(c"cstr")", std::nullopt},
      {R"(cr"cstr")", std::nullopt},
      {"'x'", std::nullopt},
      {"b'x'", std::nullopt},
      {"1", std::nullopt},
      {"1.5f32", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(string_value(TokenTree::literal(c.source_text)), c.value) << c.source_text;
  }
}

TEST(StringValue, OnlyLiteralTokensHaveValues) {
  EXPECT_EQ(string_value(TokenTree::ident("x")), std::nullopt);
  EXPECT_EQ(string_value(TokenTree::punct('"')), std::nullopt);
  // An invisible group is not looked through here, even when it holds a single string literal.
  EXPECT_EQ(string_value(TokenTree::group(Delimiter::None, {TokenTree::literal("\"a\"")})),
            std::nullopt);
}

TEST(MakeStringLiteral, EscapesOnlyWhatItMust) {
  EXPECT_EQ(make_string_literal("a\"b\\c", Span(7)).text, R"("a\"b\\c")");
  EXPECT_EQ(make_string_literal("\n\r\t\0\x01\x1f\x7f"s, Span(7)).text,
            R"("\n\r\t\0\u{1}\u{1f}\u{7f}")");
  EXPECT_EQ(make_string_literal("\u00e9 {x} '", Span(7)).text, "\"\u00e9 {x} '\"");
  EXPECT_EQ(make_string_literal("x", Span(7)).span, Span(7));
}

TEST(MakeStringLiteral, RoundTripsThroughValueAndLexer) {
  const std::string values[] = {
      "",
      "\"",
      "\\",
      "\\\n  indented",  // a backslash and a line feed in the value must not become a continuation
      "\0\x01\x1b\x7f"s,
      "\r\n\t",
      "{} {{ }} {0:>5}",
      R"(\u{41} \x41)",
      "'single' \"double\"",
      "\u00e9\u4e2d\U0001F600 mixed",
      "\"#",
  };
  for (const auto& value : values) {
    TokenTree literal = make_string_literal(value, Span(9));
    EXPECT_EQ(string_value(literal), value) << literal.text;
    auto lexed = lex(literal.text);
    ASSERT_TRUE(lexed.ok()) << literal.text << ": " << lexed.error().message;
    ASSERT_EQ(lexed->tokens.size(), 1u) << literal.text;
    // Equal text shows that the lexer took the literal whole.
    EXPECT_EQ(lexed->tokens[0].text, literal.text);
  }
}

}  // namespace
}  // namespace tessivar::syntax
