// The derive-input parser.
#pragma once

#include "syntax/ast.hpp"
#include "syntax/error.hpp"

namespace tessivar::syntax {

// The whole stream as one struct, enum or union with its outer attributes; tokens left after the
// item are an error ("unexpected token").
Result<DeriveInput> parse_derive_input(const TokenStream& input);
// The same, moving the tokens out of `input` into the tree rather than copying them; what is left
// of `input` is only fit to be destroyed.
Result<DeriveInput> parse_derive_input(TokenStream&& input);

}  // namespace tessivar::syntax
