#include "tests/support/lexer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/unit/support.hpp"

namespace tessivar::syntax {
namespace {

struct DumpCase {
  std::string source;
  std::string dump;
};

TEST(Lex, TokenizesLikeRustc) {
  const DumpCase cases[] = {
      // Doc comments: one attribute per comment, every token of it on the comment's span.
      {"/// it's \"x\"\nstruct S;", R"(#@2 [doc@2 =@2 " it\'s \"x\""@2]@2 struct@3 S@4 ;@5)"},
      {"//! top\n/** a\n b */ fn",
       R"(#@2 !@2 [doc@2 =@2 " top"@2]@2 #@3 [doc@3 =@3 " a\n b "@3]@3 fn@4)"},
      {"/*! in */ /*!*/", R"(#@2 !@2 [doc@2 =@2 " in "@2]@2 #@3 !@3 [doc@3 =@3 ""@3]@3)"},
      {"///\tx\\y\x01", R"(#@2 [doc@2 =@2 "\tx\\y\u{1}"@2]@2)"},
      {"/** a /* nested */ b */", R"(#@2 [doc@2 =@2 " a /* nested */ b "@2]@2)"},
      // Not doc comments.
      {"//// four\n/**/ /***/ /* /* nested */ */ // plain\nx", "x@2"},
      // Lifetimes, labels and character literals.
      {"<'a> 'a' 'b 'static 'r#a '\\'' '\\u{1F600}' b'\\xff'",
       R"(<@2 '~@3 a@4 >@5 'a'@6 '~@7 b@8 '~@9 static@10 '~@11 r#a@12 '\''@13 '\u{1F600}'@14 b'\xff'@15)"},
      // Spacing: joint only before punctuation that follows at once.
      {"a::b -> c => d; x += !y",
       "a@2 :~@3 :@4 b@5 -~@6 >@7 c@8 =~@9 >@10 d@11 ;@12 x@13 +~@14 =@15 !@16 y@17"},
      {"&'a +//c\n- /*c*/ # ..= $x", "&@2 '~@3 a@4 +@5 -@6 #@7 .~@8 .~@9 =@10 $@11 x@12"},
      // Numbers: a dot joins a number only when a digit or nothing name-like follows.
      {"1..2 1.0e5f32 1.5e-3 x.0.1 1.foo 2.e 3. 0x1F_u8 0b1010i64 0o7 1_000usize 1E10",
       "1@2 .~@3 .@4 2@5 1.0e5f32@6 1.5e-3@7 x@8 .@9 0.1@10 1@11 .@12 foo@13 2@14 .@15 e@16 "
       "3.@17 0x1F_u8@18 0b1010i64@19 0o7@20 1_000usize@21 1E10@22"},
      // Identifiers and prefixed literals.
      {"r#type _ _x \u00e9t\u00e9 \u4e2d1 r\"x\" r##\"a\"#b\"## b\"y\" br#\"q\"# c\"z\" cr\"w\" "
       "\"s\"sfx",
       "r#type@2 _@3 _x@4 \u00e9t\u00e9@5 \u4e2d1@6 r\"x\"@7 r##\"a\"#b\"##@8 b\"y\"@9 "
       "br#\"q\"#@10 "
       "c\"z\"@11 cr\"w\"@12 \"s\"sfx@13"},
      {"\"a\\\n  b\" \"\\\"\"", "\"a\\\n  b\"@2 \"\\\"\"@3"},
      // Groups get their handle before their contents.
      {"f(a, [b]) {c}", "f@2 (a@4 ,@5 [b@7]@6)@3 {c@9}@8"},
      // A byte order mark and a shebang line are skipped; `#![...]` is an attribute.
      {"\xEF\xBB\xBF#!/usr/bin/env run\nfn", "fn@2"},
      {"#! // c\n[x]", "#~@2 !@3 [x@5]@4"},
      {"/// a\r\nfn x\r\n", R"(#@2 [doc@2 =@2 " a"@2]@2 fn@3 x@4)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(test::dump(test::tokens(c.source)), c.dump) << c.source;
  }
}

TEST(Lex, RecordsTheLineOfEverySpan) {
  auto lexed = lex("a\r\n(b\n/// d\n/* x\n*/ 'c\n)");
  ASSERT_TRUE(lexed.ok()) << lexed.error().message;
  // a, (, b, doc, ', c
  EXPECT_EQ(lexed->span_lines, (std::vector<std::uint32_t>{0, 0, 1, 2, 2, 3, 5, 5}));
}

TEST(Lex, RejectsWhatRustcRejects) {
  const std::pair<std::string, std::string> cases[] = {
      {"\"abc", "unterminated double quote string at line 1"},
      {"r#\"abc\"", "unterminated raw string"},
      {"r# \"", "only `#` is allowed"},
      {"/* a /* b */", "unterminated block comment"},
      {"'", "unterminated character literal"},
      {"'ab'", "may only contain one codepoint"},
      {"''", "empty character literal"},
      {"'\\q'", "invalid escape"},
      {"\"\\x80\"", "invalid escape"},
      {"b\"\u00e9\"", "invalid escape or character"},
      {"'1a", "lifetimes cannot start with a number"},
      {"0x", "no valid digits found for number"},
      {"1e+", "expected at least one digit in exponent"},
      {"0x1.5", "non-decimal float literal"},
      {"foo\"x\"", "prefix `foo` is unknown"},
      {"r#self", "`self` cannot be a raw identifier"},
      {"a\\b", "unknown start of token: `\\`"},
      {"a\u00a0b", "unknown start of token"},
      {"\xff", "not valid UTF-8"},
      {"(]", "mismatched closing delimiter `]` at line 1 for `(` opened at line 1"},
      {"x\n)", "unexpected closing delimiter: `)` at line 2"},
      {"{\n(\n)", "unclosed delimiter `{` at line 1"},
      {"a\nb\n  \"x", "unterminated double quote string at line 3"},
  };
  for (const auto& [source, message] : cases) {
    auto lexed = lex(source);
    ASSERT_FALSE(lexed.ok()) << source;
    EXPECT_NE(lexed.error().message.find(message), std::string::npos)
        << source << " gave: " << lexed.error().message;
    EXPECT_EQ(lexed.error().start, Span::call_site());
    EXPECT_EQ(lexed.error().end, Span::call_site());
  }
}

// Takes a deep tree apart level by level, since a token tree's destructor recurses.
std::size_t depth_then_dismantle(TokenStream tokens) {
  std::size_t depth = 0;
  while (tokens.size() == 1 && tokens[0].is_group(Delimiter::Parenthesis)) {
    TokenStream inner = std::move(tokens[0].stream);
    tokens = std::move(inner);
    ++depth;
  }
  return tokens.empty() ? depth : 0;
}

TEST(Lex, DeepNestingNeedsNoCallStack) {
  constexpr std::size_t kDepth = 100'000;
  auto lexed = lex(std::string(kDepth, '(') + std::string(kDepth, ')'));
  ASSERT_TRUE(lexed.ok());
  EXPECT_EQ(lexed->span_lines.size(), kDepth + 2);
  EXPECT_EQ(depth_then_dismantle(std::move(lexed->tokens)), kDepth);

  EXPECT_FALSE(lex(std::string(kDepth, '(')).ok());
  // The error is found after the deep tree is complete, which must then be freed safely.
  EXPECT_FALSE(lex(std::string(kDepth, '(') + std::string(kDepth, ')') + ")").ok());
}

}  // namespace
}  // namespace tessivar::syntax
