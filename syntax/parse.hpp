// The derive-input parser.
#pragma once

#include "syntax/ast.hpp"
#include "syntax/error.hpp"

namespace tessivar::syntax {

// The whole stream as one struct, enum or union with its outer attributes; tokens left after the
// item are an error ("unexpected token").
Result<DeriveInput> parse_derive_input(const TokenStream& input);

}  // namespace tessivar::syntax
