// Character classes of Rust source text: of a character, or at a byte offset of (valid UTF-8)
// source, where an offset at or past the end is "no character" and belongs to no class.
#pragma once

#include <cstddef>
#include <string_view>

#include "syntax/utf8.hpp"

namespace tessivar::syntax::char_class {

// Pattern_White_Space, which is what rustc skips between tokens.
constexpr bool is_whitespace(char32_t c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0x200E || c == 0x200F ||
         c == 0x2028 || c == 0x2029;
}

// Unicode's White_Space, which doc text is trimmed of. Beside Pattern_White_Space it holds
// characters that rustc neither skips nor takes into identifiers; it lacks the two direction
// marks (U+200E, U+200F) that rustc does skip.
constexpr bool is_unicode_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

constexpr bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool is_ascii_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool is_ascii_ident_start(char c) {
  return is_ascii_alpha(c) || c == '_';
}
constexpr bool is_ascii_ident_continue(char c) {
  return is_ascii_ident_start(c) || is_ascii_digit(c);
}

// The characters that become one punctuation token each.
constexpr bool is_punct_char(char c) {
  switch (c) {
    case '=':
    case '<':
    case '>':
    case '!':
    case '~':
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '^':
    case '&':
    case '|':
    case '@':
    case '.':
    case ',':
    case ';':
    case ':':
    case '#':
    case '$':
    case '?':
    case '\'':
      return true;
    default:
      return false;
  }
}

inline char at(std::string_view src, std::size_t pos) {
  return pos < src.size() ? src[pos] : '\0';
}

// Identifier characters: ASCII letters, digits and `_`, and any non-ASCII character that is not
// white space (exact XID tables are not needed to tokenize valid code the way rustc does).
inline bool is_non_ascii_ident_char(std::string_view src, std::size_t pos) {
  auto d = utf8::decode(src, pos);
  return d.length > 0 && !is_whitespace(d.code_point) && !is_unicode_white_space(d.code_point);
}

inline bool is_ident_start(std::string_view src, std::size_t pos) {
  if (pos >= src.size()) return false;
  char c = src[pos];
  if (static_cast<unsigned char>(c) >= 0x80) return is_non_ascii_ident_char(src, pos);
  return is_ascii_ident_start(c);
}

inline bool is_ident_continue(std::string_view src, std::size_t pos) {
  return is_ident_start(src, pos) || is_ascii_digit(at(src, pos));
}

// Byte length of the character at `pos` (1 for ASCII and for anything that does not decode).
inline std::size_t char_length(std::string_view src, std::size_t pos) {
  if (static_cast<unsigned char>(src[pos]) < 0x80) return 1;
  auto length = utf8::decode(src, pos).length;
  return length == 0 ? 1 : length;
}

// Offset just past the identifier characters starting at `pos`.
inline std::size_t skip_ident_continue(std::string_view src, std::size_t pos) {
  while (is_ident_continue(src, pos)) pos += char_length(src, pos);
  return pos;
}

}  // namespace tessivar::syntax::char_class
