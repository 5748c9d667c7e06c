// Generic parameters, bound lists and where clauses.
#pragma once

#include <optional>

#include "syntax/ast.hpp"
#include "syntax/cursor.hpp"

namespace tessivar::syntax {

// `<params>` after the item's name; no tokens when there is no `<`. The where clause is left
// unset: where it stands depends on the kind of body.
Result<Generics> parse_generics(Cursor& cursor);

// Bounds separated by `+`, up to the first of `stops` (see parse_scan.hpp); may be empty and
// may end with a `+`.
Punctuated<Bound> parse_bounds(Cursor& cursor, unsigned stops);

// `where` and its predicates, if the cursor is at `where`. The clause ends at the first of
// `end_stops` (a brace group or `;`) that stands where a predicate could start.
Result<std::optional<WhereClause>> parse_where_clause(Cursor& cursor, unsigned end_stops);

}  // namespace tessivar::syntax
