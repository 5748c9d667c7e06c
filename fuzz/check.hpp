// A failed invariant in a fuzz target: the message goes to stderr and the process aborts, which
// libFuzzer reports as a finding and saves the input for.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tessivar::fuzz {

inline void require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "invariant violated: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace tessivar::fuzz
