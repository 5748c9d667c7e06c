// Types and expressions as token runs: the parser does not build their trees, it only finds
// where they end. Groups are single token trees and angle brackets are counted, so any nesting
// depth costs no recursion.
#pragma once

#include "syntax/cursor.hpp"

namespace tessivar::syntax {

// Where a type ends, at angle depth 0 and outside groups.
enum Stop : unsigned {
  kStopComma = 1u << 0,
  kStopGt = 1u << 1,     // `>`, but not the one of `->`
  kStopEq = 1u << 2,     // `=`
  kStopColon = 1u << 3,  // a single `:`, not `::`
  kStopPlus = 1u << 4,
  kStopBrace = 1u << 5,  // a brace group
  kStopSemi = 1u << 6,
};

// True when the cursor is at one of `stops` (or at the end).
bool at_stop(const Cursor& cursor, unsigned stops);

// The tokens of a type (or a bound, or a const argument) up to the first of `stops` at angle
// depth 0; `<` opens and `>` closes, except the `>` of `->`.
TokenStream scan_type(Cursor& cursor, unsigned stops);

// From a `<` to its matching `>`, both included, e.g. the binder `<'a>` of `for<'a>`.
TokenStream scan_angled(Cursor& cursor);

// The tokens of an expression up to the next `,` at depth 0. Angle brackets count only inside a
// turbofish `::<..>` or a qualified path `<T as Trait>::..`, so `A = 1 < 2, B` ends before `B`;
// the parameters of a closure `|a, b|` are skipped whole.
TokenStream scan_expression(Cursor& cursor);

}  // namespace tessivar::syntax
