// The three checks on one item: the parser accepts it, prints it back token for token, and the
// whole derive ends in one of its expected outcomes.
#pragma once

#include <optional>
#include <string>

#include "syntax/token.hpp"

namespace tessivar::corpus {

struct Problem {
  std::string message;
  syntax::Span where;  // call-site when the problem has no location of its own
};

struct ItemCheck {
  bool parsed = false;
  bool round_tripped = false;
  std::optional<Problem> problem;  // the first check that failed
};

ItemCheck check_item(const syntax::TokenStream& item);

}  // namespace tessivar::corpus
