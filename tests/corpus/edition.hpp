// The edition a source file is written in, for lexing failures that depend on it: the lexer
// follows the 2021 rules, under which `ident#` and `ident"` are reserved prefixes, while a crate
// of an older edition may write `#a#b` inside a quoting macro.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessivar::corpus {

// The `edition` of the nearest Cargo.toml above the file; "2015" when the manifest names none,
// empty when there is no manifest.
std::string crate_edition(const std::filesystem::path& file);

// A lexing failure that rustc gives only from edition 2021 on, in a file of an older edition.
bool explained_by_edition(std::string_view lex_message, std::string_view edition);

}  // namespace tessivar::corpus
