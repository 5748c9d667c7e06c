// What every level of the derive input shares: outer attributes, visibility and
// identifiers.
#pragma once

#include <vector>

#include "syntax/ast.hpp"
#include "syntax/cursor.hpp"

namespace tessivar::syntax {

// `#[...]` attributes, as many as follow.
Result<std::vector<Attribute>> parse_attributes(Cursor& cursor);

// `pub`, `pub(crate)`, `pub(self)`, `pub(super)`, `pub(in path)`, the old `crate`, an invisible
// group holding one of these (or nothing, as an empty `$vis` passes), or nothing at all.
TokenStream parse_visibility(Cursor& cursor);

// The identifier at the cursor, looking through an invisible group that holds exactly one;
// nullptr if there is none.
const TokenTree* peek_ident(const Cursor& cursor);

// An identifier, or "expected identifier". One inside an invisible group is taken out of it, and
// `group` is set to the group's span; otherwise it is left empty.
Result<TokenTree> parse_ident(Cursor& cursor, NameGroup& group);

// The punctuation `c`, or "expected `c`".
Result<TokenTree> parse_punct(Cursor& cursor, char c);

}  // namespace tessivar::syntax
