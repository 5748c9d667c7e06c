// The compiler may expand derives on any thread, several at once. Every call must depend on its
// own input alone: many threads expanding different items at the same time must each get what a
// lone call gives. Run under ThreadSanitizer by the tsan preset, which also catches races that
// happen not to change an output.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/entry.hpp"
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

// For a report: the panic message, the broken promise, or the output with every span handle.
std::string described(const test::Answer& answer) {
  if (answer.panicked()) return "panic: " + answer.message;
  if (!answer.broken_promise.empty()) return "broken: " + answer.broken_promise;
  return test::dump(answer.tokens);
}

TEST(Threads, ConcurrentCallsGiveTheSingleThreadedOutputs) {
  constexpr std::size_t kThreads = 16;
  constexpr std::size_t kRounds = 200;
  constexpr std::size_t kCount = std::size(kItems);

  // Each item also as the bridge hands it over, records and text owned here.
  std::vector<syntax::TokenStream> inputs;
  std::vector<test::OwnedResult> exchanged;
  std::vector<test::Answer> expected;
  for (const char* item : kItems) {
    inputs.push_back(test::tokens(item));
    exchanged.emplace_back(inputs.back());
    expected.push_back(test::derive_directly(inputs.back()));
  }
  for (std::size_t i = 0; i < kCount; ++i) {
    const test::Answer entry = test::call_entry(exchanged[i].view());
    ASSERT_TRUE(entry == expected[i]) << kItems[i] << "\n  entry: " << described(entry)
                                      << "\n  direct: " << described(expected[i]);
  }

  // Each thread starts at another item, so different inputs are in flight at any moment; the
  // first mismatch of each thread is kept for the report.
  struct Mismatch {
    std::size_t item = kCount;
    test::Answer got;
  };
  std::vector<Mismatch> mismatches(kThreads);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t n = 0; n < kRounds * kCount; ++n) {
        const std::size_t i = (t + n) % kCount;
        test::Answer got = (n + t) % 2 == 0 ? test::derive_directly(inputs[i])
                                            : test::call_entry(exchanged[i].view());
        if (got != expected[i] && mismatches[t].item == kCount) mismatches[t] = {i, got};
      }
    });
  }
  for (auto& thread : threads) thread.join();

  for (std::size_t t = 0; t < kThreads; ++t) {
    const Mismatch& m = mismatches[t];
    EXPECT_EQ(m.item, kCount) << "thread " << t << " on `" << kItems[m.item]
                              << "` got: " << described(m.got);
  }
  // The table covers both kinds of failure as well as successes.
  std::size_t panics = 0;
  for (const test::Answer& answer : expected) panics += answer.panicked();
  EXPECT_GE(panics, 3u);
  EXPECT_LT(panics, kCount);
}

}  // namespace
}  // namespace tessivar
