// Escape sequences of quoted literals, resolved by Rust's rules for each kind of literal.
#pragma once

#include <string>
#include <string_view>

namespace tessivar::syntax::literal_escape {

enum class QuotedKind { Str, ByteStr, CStr, Char, Byte };

// Resolves the escapes in `body`, the text between a quoted literal's quotes, appending the value
// to `out` (bytes above 0x7F of byte literals as single bytes). Returns false when an escape is
// malformed or a character is not allowed in that kind of literal; `out` is then unspecified.
bool unescape(std::string_view body, QuotedKind kind, std::string& out);

}  // namespace tessivar::syntax::literal_escape
