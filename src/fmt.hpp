// The name scanners of the field shorthand; the expansion itself is
// attr::Display::expand_shorthand.
#pragma once

#include <string>
#include <string_view>

namespace tessivar::fmt {

// `_` and the ASCII digits at the start of `rest`; moves `rest` past them.
std::string take_int(std::string_view& rest);
// The ASCII letters, digits and `_` at the start of `rest`; moves `rest` past them.
std::string take_ident(std::string_view& rest);

}  // namespace tessivar::fmt
