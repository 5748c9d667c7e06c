// Rust source text to tokens, as rustc tokenizes it. Used for tests, the corpus run and fuzzing;
// the derive itself receives tokens from the compiler.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/error.hpp"
#include "syntax/token.hpp"

namespace tessivar::syntax {

struct LexedSource {
  TokenStream tokens;
  // 1-based line of each span handle; entries 0 and 1 (call-site, mixed-site) are 0.
  std::vector<std::uint32_t> span_lines;
};

// Every token tree gets its own span handle, counting up from 2 in source order. Doc comments
// become `#[doc = "..."]` (`#![doc = "..."]` for inner ones) with the text escaped as rustc
// passes it. Fails with a message (spans call-site) on text rustc would not tokenize.
Result<LexedSource> lex(std::string_view source);

}  // namespace tessivar::syntax
