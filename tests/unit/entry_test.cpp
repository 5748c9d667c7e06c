/*
 * Checks how failures leave the library as a status and a result. guarded runs a body and turns
 * whatever it throws into TSV_PANIC, with a text in place of tokens; tessivar_derive takes C
 * structs and answers malformed input in the same way. Nesting beyond the limit takes another
 * path: the call succeeds, and its tokens hold the compile error.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/boundary.hpp"
#include "src/exchange.h"
#include "src/exchange.hpp"
#include "src/messages.hpp"
#include "syntax/error.hpp"
#include "tests/support/entry.hpp"
#include "tests/unit/support.hpp"

namespace tessivar {
namespace {

struct Outcome {
  std::int32_t status;
  std::size_t token_count;
  std::string message;
};

template <class F>
Outcome run_guarded(F&& body) {
  test::OwnedResult result;
  const std::int32_t status = guarded(std::forward<F>(body), *result.get());
  // The text is copied into the Outcome because result goes out of scope on return.
  return {status, result->token_count, result.text()};
}

TEST(Boundary, EveryExceptionBecomesAPanicWithItsMessage) {
  struct Case {
    const char* name;
    void (*body)();
    const char* message;
  };
  // Panic and bad_alloc give bare texts, another standard exception has its own text put behind a
  // prefix, and 42, which has no what(), gets a fixed one.
  const Case cases[] = {
      {"panic", [] { throw syntax::Panic("not implemented"); }, "not implemented"},
      {"out of memory", [] { throw std::bad_alloc(); }, "out of memory"},
      {"standard exception", [] { throw std::out_of_range("vector index"); },
       "internal error: vector index"},
      {"anything else", [] { throw 42; }, "internal error: unknown exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = run_guarded(c.body);
    EXPECT_EQ(outcome.status, TSV_PANIC);
    EXPECT_EQ(outcome.token_count, 0u);
    EXPECT_EQ(outcome.message, c.message);
  }
}

TEST(Boundary, APanicAfterEncodingDropsTheTokens) {
  test::OwnedResult result;
  const auto status = guarded(
      [&] {
        // The result already holds a token record when the body throws, so the panic has to
        // replace it and not just set the status.
        exchange::encode({syntax::TokenTree::ident("partial")}, *result.get());
        throw syntax::Panic("late");
      },
      *result.get());
  EXPECT_EQ(status, TSV_PANIC);
  EXPECT_EQ(result->tokens, nullptr);
  EXPECT_EQ(result.text(), "late");
}

TEST(Boundary, ABodyThatThrowsNothingKeepsItsResult) {
  test::OwnedResult result;
  const auto status = guarded(
      [&] { exchange::encode({syntax::TokenTree::ident("kept")}, *result.get()); }, *result.get());
  EXPECT_EQ(status, TSV_OK);
  EXPECT_EQ(result->token_count, 1u);
  EXPECT_EQ(result.text(), "kept");
}

TEST(Entry, MalformedInputIsReportedNotRead) {
  const TsvToken bad{TSV_IDENT, 0, 0, 2, 100, 1, 0};  // text far past the buffer
  // Handle 2 is below the span count of 3, so the text range is what fails: offset 100 plus length
  // 1 against a buffer of 1 byte.
  const TsvStream input{&bad, 1, "x", 1, 3};
  const test::Answer answer = test::call_entry(input);
  EXPECT_EQ(answer.status, TSV_PANIC);
  EXPECT_EQ(answer.message, "malformed token exchange: record 0: text outside the buffer");

  test::OwnedResult result;
  EXPECT_EQ(tessivar_derive(nullptr, result.get()), TSV_PANIC);
  EXPECT_EQ(result.text(), "malformed token exchange: no input");
  // With no result to write to, the status is the whole answer.
  EXPECT_EQ(tessivar_derive(&input, nullptr), TSV_PANIC);
}

// Too deep for the parser to be trusted with: the entry answers with compile-error tokens at the
// group that crosses the limit.
TEST(Entry, DeepInputBecomesACompileError) {
  const std::size_t depth = exchange::kMaxGroupDepth + 1;
  const std::vector<TsvToken> tokens = test::nested_groups(depth);
  // The groups take handles 2 to depth + 1, so the count of handles is depth + 2.
  const TsvStream input{tokens.data(), tokens.size(), nullptr, 0,
                        static_cast<std::uint32_t>(depth + 2)};
  test::OwnedResult result;
  ASSERT_EQ(tessivar_derive(&input, result.get()), TSV_OK);
  const std::string text = result.text();
  EXPECT_NE(text.find("compile_error"), std::string::npos) << text;
  EXPECT_NE(text.find(messages::kTooDeep), std::string::npos) << text;
  // The outermost group has handle 2, so group n has handle n + 1, and the first group over the
  // limit is number kMaxGroupDepth + 1.
  const std::uint32_t crossing = exchange::kMaxGroupDepth + 2;
  for (std::size_t i = 0; i < result->token_count; ++i) {
    EXPECT_EQ(result->tokens[i].span, crossing) << "record " << i;
  }
}

}  // namespace
}  // namespace tessivar
