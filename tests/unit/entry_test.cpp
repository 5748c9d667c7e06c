#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/boundary.hpp"
#include "src/exchange.h"
#include "src/exchange.hpp"
#include "syntax/error.hpp"

namespace tessivar {
namespace {

struct Outcome {
  std::int32_t status;
  std::size_t token_count;
  std::string message;
};

template <class F>
Outcome run_guarded(F&& body) {
  TsvResult result{};
  const std::int32_t status = guarded(std::forward<F>(body), result);
  Outcome outcome{status, result.token_count, std::string(result.text, result.text_len)};
  tessivar_free(&result);
  return outcome;
}

TEST(Boundary, EveryExceptionBecomesAPanicWithItsMessage) {
  struct Case {
    const char* name;
    void (*body)();
    const char* message;
  };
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
  TsvResult result{};
  const auto status = guarded(
      [&] {
        exchange::encode({syntax::TokenTree::ident("partial")}, result);
        throw syntax::Panic("late");
      },
      result);
  EXPECT_EQ(status, TSV_PANIC);
  EXPECT_EQ(result.tokens, nullptr);
  EXPECT_EQ(std::string(result.text, result.text_len), "late");
  tessivar_free(&result);
}

TEST(Boundary, ABodyThatThrowsNothingKeepsItsResult) {
  TsvResult result{};
  const auto status =
      guarded([&] { exchange::encode({syntax::TokenTree::ident("kept")}, result); }, result);
  EXPECT_EQ(status, TSV_OK);
  EXPECT_EQ(result.token_count, 1u);
  EXPECT_EQ(std::string(result.text, result.text_len), "kept");
  tessivar_free(&result);
}

TEST(Entry, MalformedInputIsReportedNotRead) {
  const TsvToken bad{TSV_IDENT, 0, 0, 2, 100, 1, 0};  // text far past the buffer
  const TsvStream input{&bad, 1, "x", 1, 3};
  TsvResult result{};
  EXPECT_EQ(tessivar_derive(&input, &result), TSV_PANIC);
  EXPECT_EQ(std::string(result.text, result.text_len),
            "malformed token exchange: record 0: text outside the buffer");
  tessivar_free(&result);

  EXPECT_EQ(tessivar_derive(nullptr, &result), TSV_PANIC);
  tessivar_free(&result);
  EXPECT_EQ(tessivar_derive(&input, nullptr), TSV_PANIC);
}

// Too deep for the parser to be trusted with: the entry answers with compile-error tokens at the
// group that crosses the limit.
TEST(Entry, DeepInputBecomesACompileError) {
  const std::size_t depth = exchange::kMaxGroupDepth + 1;
  std::vector<TsvToken> tokens(depth);
  for (std::size_t i = 0; i < depth; ++i) {
    tokens[i] = {TSV_GROUP,
                 0,
                 0,
                 static_cast<std::uint32_t>(i + 2),
                 0,
                 0,
                 static_cast<std::uint32_t>(depth - i - 1)};
  }
  const TsvStream input{tokens.data(), tokens.size(), nullptr, 0,
                        static_cast<std::uint32_t>(depth + 2)};
  TsvResult result{};
  ASSERT_EQ(tessivar_derive(&input, &result), TSV_OK);
  const std::string text(result.text, result.text_len);
  EXPECT_NE(text.find("compile_error"), std::string::npos) << text;
  EXPECT_NE(text.find("nesting of delimiters is too deep"), std::string::npos) << text;
  const std::uint32_t crossing = exchange::kMaxGroupDepth + 2;
  for (std::size_t i = 0; i < result.token_count; ++i) {
    EXPECT_EQ(result.tokens[i].span, crossing) << "record " << i;
  }
  tessivar_free(&result);
}

}  // namespace
}  // namespace tessivar
