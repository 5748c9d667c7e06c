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

// `text` escaped as Rust's debug formatting writes it between quotes: `\0 \t \r \n \\ \"`, and
// the C0 and C1 control characters and DEL as `\u{..}`. With `escape_single_quote`, `'` becomes
// `\'` as well, as `char::escape_debug` writes it (rustc escapes doc comments that way).
std::string escape_debug(std::string_view text, bool escape_single_quote = false);

// A plain string literal whose value is exactly `value`, with the escapes that needs.
TokenTree make_string_literal(std::string_view value, Span span);

}  // namespace tessivar::syntax
