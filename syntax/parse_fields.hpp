// The bodies of structs, unions and enums: fields and variants.
#pragma once

#include "syntax/ast.hpp"
#include "syntax/error.hpp"

namespace tessivar::syntax {

// The fields of a brace group: `name: Type`, each with attributes, visibility and modifiers.
Result<Fields> parse_named_fields(const TokenTree& brace);

// The fields of a parenthesis group: `Type`, each with attributes and visibility.
Result<Fields> parse_unnamed_fields(const TokenTree& paren);

// The variants of an enum's brace group.
Result<Punctuated<Variant>> parse_variants(const TokenTree& brace);

}  // namespace tessivar::syntax
