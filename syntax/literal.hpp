// String-literal values by Rust's rules, and new string literals that round-trip a value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "syntax/token.hpp"

namespace tessivar::syntax {

// The value of a string literal token (`"..."` or `r#"..."#`, a suffix allowed), escapes
// resolved; nullopt for every other token, byte strings, C strings, characters and numbers
// included.
std::optional<std::string> string_value(const TokenTree& token);

// A plain string literal whose value is exactly `value`, with the escapes that needs.
TokenTree make_string_literal(std::string_view value, Span span);

}  // namespace tessivar::syntax
