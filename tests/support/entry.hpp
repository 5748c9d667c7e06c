// The C entry as the tests, the corpus run and the fuzzers call it: a result owned the way the
// bridge owns one, and a call's answer as a comparable value.
#pragma once

#include <cstdint>
#include <string>

#include "src/exchange.h"
#include "syntax/token.hpp"

namespace tessivar::test {

// A TsvResult freed with tessivar_free when it goes: what the entry answered, or, built from
// tokens, a stream encoded as the bridge passes it in.
class OwnedResult {
 public:
  OwnedResult() = default;
  explicit OwnedResult(const syntax::TokenStream& tokens);
  OwnedResult(OwnedResult&& other) noexcept;
  OwnedResult(const OwnedResult&) = delete;
  OwnedResult& operator=(const OwnedResult&) = delete;
  OwnedResult& operator=(OwnedResult&&) = delete;
  ~OwnedResult();

  // For the entry or the encoder to fill; what it held is the filler's to release.
  TsvResult* get() { return &result_; }
  const TsvResult& operator*() const { return result_; }
  const TsvResult* operator->() const { return &result_; }

  // The records and text as an input stream in which handles below `span_count` are valid.
  TsvStream view(std::uint32_t span_count = UINT32_MAX) const;
  // The text, e.g. a panic message.
  std::string text() const;

 private:
  TsvResult result_{};
};

// What one call answered: the output tokens or the panic message.
struct Answer {
  std::int32_t status = TSV_OK;
  syntax::TokenStream tokens;  // TSV_OK: the output, decoded
  std::string message;         // TSV_PANIC: the panic message
  // Empty, or the promise of the entry that the call broke, e.g. "the entry's output decodes".
  std::string broken_promise;

  bool panicked() const { return status == TSV_PANIC; }
  friend bool operator==(const Answer&, const Answer&) = default;
};

// One call of tessivar_derive on `input`, the result read back and freed. Output handles may be
// those of the input, the two fixed ones, or either with the resolve-at-call-site bit.
Answer call_entry(const TsvStream& input);

// The whole road that rustc takes: `input` encoded with `span_count` handles issued, passed
// through the C entry, and its output decoded again.
Answer through_entry(const syntax::TokenStream& input, std::uint32_t span_count = UINT32_MAX);

// derive_error called directly, a panic taken as the entry reports it. Anything else thrown
// passes through.
Answer derive_directly(const syntax::TokenStream& input);

}  // namespace tessivar::test
