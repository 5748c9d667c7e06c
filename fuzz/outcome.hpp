// What a derive may answer, as the fuzz targets check it: the expansion wrapper, the eight
// compile-error tokens, or one of the library's panic messages. Anything else is a finding.
#pragma once

#include <string_view>

#include "syntax/token.hpp"

namespace tessivar::fuzz {

// `# [..] const _ : () = {..} ;`
bool is_wrapper(const syntax::TokenStream& tokens);
// `::core::compile_error! { "message" }`, the literal a plain string literal.
bool is_compile_error(const syntax::TokenStream& tokens);
bool is_known_panic(std::string_view message);

}  // namespace tessivar::fuzz
