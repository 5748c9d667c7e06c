// The compiler may expand derives on any thread, several at once. Every call must depend on its
// own input alone: many threads expanding different items at the same time must each get what a
// lone call gives. Run under ThreadSanitizer by the tsan preset, which also catches races that
// happen not to change an output.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "src/exchange.h"
#include "src/exchange.hpp"
#include "src/lib.hpp"
#include "syntax/error.hpp"
#include "tests/unit/support.hpp"

namespace tessivar {
namespace {

// Structs, enums, generic items, compile errors and panics, so that every road through the
// core runs concurrently with every other.
constexpr const char* kItems[] = {
    "/// Hello {name}\nstruct Named { name: String }",
    "/// Tuple {0} and {1:?}\npub struct Tuple(u8, i32);",
    "/// Unit\nstruct Unit;",
    "struct NoMessage { a: u8 }",
    "/// {value}\nstruct Generic<'a, T, U: Clone = u8> where T: Copy { value: &'a T, other: U }",
    "enum Plain { /// first\nA, /// second {0}\nB(u8), /// third {x}\nC { x: u16 } }",
    "#[prefix_enum_doc_attributes]\n/// Outer\nenum Prefixed<T> { /// inner {0}\nA(T) }",
    "#[tessivar(\"helper {a}\")]\nstruct Helper { a: u8 }",
    "/** block\n * text {b} */\nstruct Block { b: u8 }",
    "union U { a: u8 }",
    "enum Missing { A, /// b\nB }",
    "struct S; trailing",
    "fn not_an_item() {}",
    "/// one\n/// two\nstruct MultiLine;",
    "#[tessivar(1)]\nstruct BadHelper;",
    "#[doc(hidden)]\nstruct NotImplemented;",
    "#[prefix_enum_doc_attributes]\nenum NoEnumDoc { /// a\nA }",
};

// What one call produced: the token dump, or the panic message.
struct Outcome {
  bool panicked = false;
  std::string text;

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome derive_outcome(const syntax::TokenStream& input) {
  try {
    return {false, test::dump(derive_error(input))};
  } catch (const syntax::Panic& panic) {
    return {true, panic.what()};
  }
}

// The item as the bridge hands it over, records and text owned here.
struct Exchanged {
  TsvResult buffer{};
  explicit Exchanged(const syntax::TokenStream& tokens) { exchange::encode(tokens, buffer); }
  ~Exchanged() { exchange::release(buffer); }
  Exchanged(const Exchanged&) = delete;
  Exchanged& operator=(const Exchanged&) = delete;

  TsvStream view() const {
    return {buffer.tokens, buffer.token_count, buffer.text, buffer.text_len, UINT32_MAX};
  }
};

// The C entry's result in the same comparable form: the output's records re-read, or the panic.
Outcome entry_outcome(const TsvStream& input) {
  TsvResult result{};
  const std::int32_t status = tessivar_derive(&input, &result);
  Outcome outcome;
  if (status == TSV_OK) {
    const TsvStream output{result.tokens, result.token_count, result.text, result.text_len,
                           UINT32_MAX};
    auto decoded = exchange::decode(output);
    auto* stream = std::get_if<syntax::TokenStream>(&decoded);
    outcome.text = stream ? test::dump(*stream) : "undecodable output";
  } else {
    outcome = {true, std::string(result.text, result.text_len)};
  }
  tessivar_free(&result);
  return outcome;
}

TEST(Threads, ConcurrentCallsGiveTheSingleThreadedOutputs) {
  constexpr std::size_t kThreads = 16;
  constexpr std::size_t kRounds = 200;
  constexpr std::size_t kCount = std::size(kItems);

  std::vector<syntax::TokenStream> inputs;
  std::vector<Outcome> expected;
  for (const char* item : kItems) {
    inputs.push_back(test::tokens(item));
    expected.push_back(derive_outcome(inputs.back()));
  }
  std::vector<std::unique_ptr<Exchanged>> exchanged;
  for (const auto& input : inputs) exchanged.push_back(std::make_unique<Exchanged>(input));
  for (std::size_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(entry_outcome(exchanged[i]->view()), expected[i]) << kItems[i];
  }

  // Each thread starts at another item, so different inputs are in flight at any moment; the
  // first mismatch of each thread is kept for the report.
  struct Mismatch {
    std::size_t item = kCount;
    Outcome got;
  };
  std::vector<Mismatch> mismatches(kThreads);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t n = 0; n < kRounds * kCount; ++n) {
        const std::size_t i = (t + n) % kCount;
        Outcome got =
            (n + t) % 2 == 0 ? derive_outcome(inputs[i]) : entry_outcome(exchanged[i]->view());
        if (got != expected[i] && mismatches[t].item == kCount) mismatches[t] = {i, got};
      }
    });
  }
  for (auto& thread : threads) thread.join();

  for (std::size_t t = 0; t < kThreads; ++t) {
    const Mismatch& m = mismatches[t];
    EXPECT_EQ(m.item, kCount) << "thread " << t << " on `" << kItems[m.item]
                              << "` got: " << m.got.text;
  }
  // The table covers both kinds of failure as well as successes.
  std::size_t panics = 0;
  for (const Outcome& o : expected) panics += o.panicked;
  EXPECT_GE(panics, 3u);
  EXPECT_LT(panics, kCount);
}

}  // namespace
}  // namespace tessivar
