// Deep input must cost heap, never call stack: the core runs on the compiler's thread, and a stack
// overflow there takes the whole build down. Groups are bounded by the exchange decoder; angle
// brackets, which are no groups, are counted by the parser's scanners however deep they go.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "src/exchange.h"
#include "src/exchange.hpp"
#include "src/lib.hpp"
#include "src/messages.hpp"
#include "syntax/error.hpp"
#include "syntax/parse.hpp"
#include "syntax/print.hpp"
#include "tests/support/entry.hpp"
#include "tests/support/outcome.hpp"
#include "tests/unit/support.hpp"

namespace tessivar {
namespace {

std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

using test::is_compile_error;
using test::is_wrapper;
using test::through_entry;

constexpr std::size_t kAngleDepth = 10'000;

// Angle brackets nested 10,000 deep wherever a type or an expression may stand.
TEST(Depth, DeepAngleBracketsParsePrintAndExpand) {
  const std::string open = repeat("Vec<", kAngleDepth);
  const std::string close = repeat(">", kAngleDepth);
  const std::string deep_type = open + "u8" + close;
  struct Case {
    const char* name;
    std::string source;
  };
  const Case cases[] = {
      {"field type", "/// {f:?}\nstruct S { f: " + deep_type + " }"},
      {"tuple field", "/// {0:?}\nstruct S(" + deep_type + ");"},
      {"generic default", "/// x\nstruct S<T = " + deep_type + ">(T);"},
      {"where predicate", "/// x\nstruct S<T>(T) where T: From<" + deep_type + ">;"},
      {"trait bound", "/// x\nstruct S<T: " + repeat("A<", kAngleDepth) + "B" + close + ">(T);"},
      {"discriminant turbofish", "enum E { /// a\nA = f::<" + deep_type + ">(), /// b\nB }"},
      {"discriminant qualified path", "enum E { /// a\nA = " + repeat("<", kAngleDepth) + "T" +
                                          repeat(" as X>::C", kAngleDepth) + ", /// b\nB }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const syntax::TokenStream input = test::tokens(c.source);
    auto parsed = syntax::parse_derive_input(input);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    EXPECT_EQ(syntax::to_tokens(*parsed), input);
    EXPECT_TRUE(is_wrapper(derive_error(input)));
    EXPECT_TRUE(is_wrapper(through_entry(input).tokens));
  }
}

// Unbalanced brackets run to the end of their stream; whatever the parser makes of that, the
// call must come back with an answer.
TEST(Depth, UnclosedAngleBracketsComeBack) {
  const std::string open = repeat("Vec<", kAngleDepth);
  for (const std::string& source : {
           "struct S { f: " + open + "u8 }",
           "struct S<T = " + open + "u8>(T);",
           "enum E { A = " + repeat("<", kAngleDepth) + " }",
           "struct S " + repeat("<", kAngleDepth) + ";",
       }) {
    const syntax::TokenStream output = through_entry(test::tokens(source)).tokens;
    EXPECT_TRUE(is_wrapper(output) || is_compile_error(output)) << source.substr(0, 40);
  }
}

// Group nesting right up to the limit goes through every stage: the parser, the copies it makes
// of whole groups, printing, expansion and encoding all recurse over groups, and none may run out
// of stack at the deepest input that is let in.
TEST(Depth, GroupsAtTheLimitGoThroughTheWholeEntry) {
  // The struct's braces hold the field; its type is an array nested as deep as is allowed.
  const std::size_t inner = exchange::kMaxGroupDepth - 1;
  const std::string source =
      "/// {f:?}\nstruct S { f: " + repeat("[", inner) + "u8" + repeat("; 1]", inner) + " }";
  const syntax::TokenStream input = test::tokens(source);
  auto parsed = syntax::parse_derive_input(input);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  EXPECT_EQ(syntax::to_tokens(*parsed), input);
  const test::Answer accepted = through_entry(input);
  ASSERT_EQ(accepted.status, TSV_OK) << accepted.message;
  EXPECT_TRUE(is_wrapper(accepted.tokens));

  // One more level, wrapped around the whole item, and the entry answers with a compile error
  // at the innermost group instead.
  syntax::TokenStream deeper;
  deeper.push_back(syntax::TokenTree::group(syntax::Delimiter::None, input, syntax::Span(9'999)));
  const test::Answer refused = through_entry(deeper);
  ASSERT_EQ(refused.status, TSV_OK);
  ASSERT_FALSE(refused.tokens.empty());
  const syntax::Span crossing = refused.tokens[0].span;
  EXPECT_NE(crossing, syntax::Span(9'999));
  EXPECT_EQ(refused.tokens,
            syntax::to_compile_error({std::string(messages::kTooDeep), crossing, crossing}));
}

// Trees from the lexer may nest far deeper than the entry accepts; copying, assigning and
// destroying them must not use the call stack.
TEST(Depth, DeepTreesCopyAndDestroyWithoutRecursion) {
  constexpr int kDepth = 300'000;
  syntax::TokenTree tree = syntax::TokenTree::ident("leaf");
  for (int i = 0; i < kDepth; ++i) {
    syntax::TokenStream inner;
    inner.push_back(std::move(tree));
    tree = syntax::TokenTree::group(syntax::Delimiter::Parenthesis, std::move(inner));
  }
  syntax::TokenTree copy = tree;
  syntax::TokenTree assigned = syntax::TokenTree::ident("x");
  assigned = copy;
  const syntax::TokenTree* innermost = &assigned;
  int depth = 0;
  while (!innermost->stream.empty()) {
    innermost = &innermost->stream.front();
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);
  EXPECT_EQ(innermost->text, "leaf");
}

}  // namespace
}  // namespace tessivar
