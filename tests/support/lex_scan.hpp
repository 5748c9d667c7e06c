// Scanners for the multi-character tokens of Rust source: each takes the source and the offset
// where the token starts and reports where it ends, or why rustc would reject it.
#pragma once

#include <cstddef>
#include <string_view>

#include "syntax/literal_escape.hpp"

namespace tessivar::syntax::lex_scan {

struct Scanned {
  std::size_t end = 0;
  std::string_view error;  // empty when the token is well-formed
};

// A number literal starting at a digit, suffix included. Like rustc, `1.` is taken into the
// number only when the dot is not followed by another dot or an identifier start.
Scanned number(std::string_view src, std::size_t pos);

// A quoted literal whose opening quote is at `quote_pos`, up to and including its suffix; the
// escapes are checked by the rules of `kind`.
Scanned quoted(std::string_view src, std::size_t quote_pos, literal_escape::QuotedKind kind);

// A raw string whose `#`s or opening quote start at `pos` (just past the `r`), suffix included.
// `bytes_only` rejects characters above ASCII, as raw byte strings require.
Scanned raw_string(std::string_view src, std::size_t pos, bool bytes_only);

// A block comment starting at its `/*`, nested comments included.
Scanned block_comment(std::string_view src, std::size_t pos);

// What a `'` at `pos` starts: a character literal, or a lifetime (label) whose name runs from
// `pos + 1` to `end`.
struct Quote {
  enum class Kind { Char, Lifetime } kind = Kind::Char;
  Scanned scanned;
};
Quote single_quote(std::string_view src, std::size_t pos);

// Offset just past a literal suffix (an identifier) starting at `pos`, or `pos` when none.
std::size_t suffix_end(std::string_view src, std::size_t pos);

}  // namespace tessivar::syntax::lex_scan
