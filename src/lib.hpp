// The derive entry.
#pragma once

#include "syntax/token.hpp"

namespace tessivar {

// One expansion of `#[derive(Display)]`: the wrapped implementation, or compile-error tokens.
// Misuses of the message attributes throw syntax::Panic.
syntax::TokenStream derive_error(const syntax::TokenStream& input);
// The same, consuming `input`: its tokens move into the parsed tree instead of being copied.
syntax::TokenStream derive_error(syntax::TokenStream&& input);

}  // namespace tessivar
