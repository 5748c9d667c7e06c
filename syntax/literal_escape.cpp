/*
 * Turns the text between a literal's quotes into its value in one pass from left to right.
 * unescape() looks up the Rules for the kind of literal, copies plain bytes itself and hands each
 * backslash to escape(), which moves the shared `pos` past the sequence. The first violation ends
 * the pass with false, and by then part of the value may be in `out`.
 */
#include "syntax/literal_escape.hpp"

#include <cstddef>
#include <optional>

#include "syntax/utf8.hpp"

namespace tessivar::syntax::literal_escape {
namespace {

struct Rules {
  bool line_continuation;  // `\` before a line feed skips the following white space
  bool unicode_escapes;    // `\u{...}` allowed
  bool non_ascii;          // characters above ASCII allowed as written
  bool high_hex;           // `\xNN` above 0x7F allowed
  bool nul;                // a NUL value allowed
};

Rules rules_for(QuotedKind kind) {
  switch (kind) {
    case QuotedKind::Str:
      // The values follow the field order of Rules, so the two must change together.
      return {true, true, true, false, true};
    case QuotedKind::Char:
      return {false, true, true, false, true};
    case QuotedKind::ByteStr:
      return {true, false, false, true, true};
    case QuotedKind::Byte:
      return {false, false, false, true, true};
    case QuotedKind::CStr:
      return {true, true, true, true, false};
  }
  return {};
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `\u{...}` starting at the `{`: one to six hex digits, underscores allowed after the first.
std::optional<char32_t> unicode_escape(std::string_view body, std::size_t& pos) {
  if (pos >= body.size() || body[pos] != '{') return std::nullopt;
  ++pos;
  char32_t value = 0;
  int digits = 0;
  for (; pos < body.size() && body[pos] != '}'; ++pos) {
    if (body[pos] == '_' && digits > 0) continue;
    int digit = hex_value(body[pos]);
    // Six digits at most keep `value` within 0xFFFFFF, so it cannot overflow before the range
    // check. `1F_600` counts as five digits and gives 0x1F600.
    if (digit < 0 || ++digits > 6) return std::nullopt;
    value = value * 16 + static_cast<char32_t>(digit);
  }
  if (pos >= body.size() || digits == 0) return std::nullopt;
  ++pos;
  // Surrogates and values past the last code point are not characters, and UTF-8 has no encoding
  // for them.
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return value;
}

std::size_t skip_continuation_space(std::string_view body, std::size_t pos) {
  while (pos < body.size() &&
         (body[pos] == ' ' || body[pos] == '\t' || body[pos] == '\n' || body[pos] == '\r')) {
    ++pos;
  }
  return pos;
}

// Returns an optional rather than zero for failure, since `\0` has NUL as its real value.
std::optional<char> simple_escape(char c) {
  switch (c) {
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case '\\':
      return '\\';
    case '0':
      return '\0';
    case '\'':
      return '\'';
    case '"':
      return '"';
    default:
      return std::nullopt;
  }
}

// One escape sequence; `pos` is just past the backslash and moves past the sequence.
bool escape(std::string_view body, std::size_t& pos, const Rules& rules, std::string& out) {
  if (pos >= body.size()) return false;
  char c = body[pos++];
  if (auto simple = simple_escape(c)) {
    if (*simple == '\0' && !rules.nul) return false;
    out += *simple;
    return true;
  }
  if (c == 'x') {
    if (pos + 2 > body.size()) return false;
    int high = hex_value(body[pos]), low = hex_value(body[pos + 1]);
    if (high < 0 || low < 0) return false;
    pos += 2;
    int value = high * 16 + low;
    // `\x80` is refused in Str, where `\x` stops at 0x7F, but gives the single byte 0x80 in
    // ByteStr and CStr.
    if ((value > 0x7F && !rules.high_hex) || (value == 0 && !rules.nul)) return false;
    out += static_cast<char>(value);
    return true;
  }
  if (c == 'u' && rules.unicode_escapes) {
    auto value = unicode_escape(body, pos);
    if (!value || (*value == 0 && !rules.nul)) return false;
    utf8::encode(*value, out);
    return true;
  }
  if (c == '\n' && rules.line_continuation) {
    // Nothing is appended: the backslash, the line feed and the white space after it, further line
    // breaks included, vanish from the value.
    pos = skip_continuation_space(body, pos);
    return true;
  }
  return false;
}

}  // namespace

bool unescape(std::string_view body, QuotedKind kind, std::string& out) {
  const Rules rules = rules_for(kind);
  for (std::size_t pos = 0; pos < body.size();) {
    char c = body[pos];
    if (c == '\\') {
      ++pos;
      if (!escape(body, pos, rules, out)) return false;
      continue;
    }
    // This concerns bare characters; a carriage return written as `\r` goes through escape() and
    // is allowed.
    if (c == '\r' || (c == '\0' && !rules.nul)) return false;
    if (static_cast<unsigned char>(c) >= 0x80 && !rules.non_ascii) return false;
    out += c;
    ++pos;
  }
  return true;
}

}  // namespace tessivar::syntax::literal_escape
