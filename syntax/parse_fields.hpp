// The bodies of structs, unions and enums: fields and variants.
#pragma once

#include "syntax/ast.hpp"
#include "syntax/error.hpp"

namespace tessivar::syntax {

// Each takes its group by value and moves the group's tokens into the result.

// The fields of a brace group: `name: Type`, each with attributes, visibility and modifiers.
Result<Fields> parse_named_fields(TokenTree brace);

// The fields of a parenthesis group: `Type`, each with attributes and visibility.
Result<Fields> parse_unnamed_fields(TokenTree paren);

// The variants of an enum's brace group.
Result<Punctuated<Variant>> parse_variants(TokenTree brace);

}  // namespace tessivar::syntax
