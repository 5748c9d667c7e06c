/*
 * Reads the value out of string literal tokens and builds new literals from a value.
 * string_value() goes by the first characters to tell quoted from raw literals, and both readers
 * accept a suffix only if it is an identifier. In the other direction, make_string_literal()
 * quotes what escape_debug() returns, using escapes that string_value() resolves again.
 */
#include "syntax/literal.hpp"

#include <cstddef>

#include "syntax/char_class.hpp"
#include "syntax/literal_escape.hpp"

namespace tessivar::syntax {
namespace {

// A literal suffix is an identifier (or nothing).
bool is_suffix(std::string_view text) {
  if (text.empty()) return true;
  return char_class::is_ident_start(text, 0) &&
         char_class::skip_ident_continue(text, 0) == text.size();
}

// `"body"suffix`: the body up to the first quotation mark not escaped.
std::optional<std::string> cooked_value(std::string_view text) {
  // A backslash takes the next byte with it, so in `"a\"b"` `pos` goes 1, 2, 4, 5 and stops at the
  // last quote. A backslash at the very end can carry `pos` past the size, hence the `>=` below.
  std::size_t pos = 1;
  while (pos < text.size() && text[pos] != '"') pos += text[pos] == '\\' ? 2 : 1;
  if (pos >= text.size() || !is_suffix(text.substr(pos + 1))) return std::nullopt;
  std::string value;
  if (!literal_escape::unescape(text.substr(1, pos - 1), literal_escape::QuotedKind::Str, value)) {
    return std::nullopt;
  }
  return value;
}

// `r#"body"#suffix` with any number of `#`, the body taken verbatim.
std::optional<std::string> raw_value(std::string_view text) {
  std::size_t hashes = 0;
  while (1 + hashes < text.size() && text[1 + hashes] == '#') ++hashes;
  std::size_t open = 1 + hashes;
  if (open >= text.size() || text[open] != '"') return std::nullopt;
  std::string closing = "\"" + std::string(hashes, '#');
  // In `r##"a"#b"##` the closing text is `"##`, so the quote at index 5 is passed over and the one
  // at 8 ends the body `a"#b`.
  std::size_t close = text.find(closing, open + 1);
  if (close == std::string_view::npos || !is_suffix(text.substr(close + closing.size()))) {
    return std::nullopt;
  }
  std::string_view body = text.substr(open + 1, close - open - 1);
  if (body.find('\r') != std::string_view::npos) return std::nullopt;
  return std::string(body);
}

}  // namespace

std::optional<std::string> string_value(const TokenTree& token) {
  if (!token.is_literal() || token.text.empty()) return std::nullopt;
  std::string_view text = token.text;
  if (text[0] == '"') return cooked_value(text);
  if (text[0] == 'r' && text.size() > 1 && (text[1] == '"' || text[1] == '#')) {
    return raw_value(text);
  }
  return std::nullopt;
}

namespace {

void append_unicode_escape(unsigned code_point, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u{";
  if (code_point >= 0x10) out += kHex[code_point >> 4];
  out += kHex[code_point & 0xF];
  out += '}';
}

// The C1 controls U+0080..U+009F are 0xC2 0x80..0x9F in UTF-8.
bool is_c1_control_at(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

const char* simple_escape(char c, bool escape_single_quote) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\0':
      return "\\0";
    case '\'':
      return escape_single_quote ? "\\'" : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

std::string escape_debug(std::string_view text, bool escape_single_quote) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    auto byte = static_cast<unsigned char>(c);
    // Short escapes come first, since tab, line feed, carriage return and NUL would otherwise
    // match the control range below.
    if (const char* escape = simple_escape(c, escape_single_quote)) {
      out += escape;
    } else if (byte < 0x20 || byte == 0x7F) {
      append_unicode_escape(byte, out);
    } else if (is_c1_control_at(text, i)) {
      // The second byte equals the code point, 0xC2 0x85 being U+0085, and `++i` keeps it from
      // being read again.
      append_unicode_escape(static_cast<unsigned char>(text[++i]), out);
    } else {
      out += c;
    }
  }
  return out;
}

TokenTree make_string_literal(std::string_view value, Span span) {
  return TokenTree::literal("\"" + escape_debug(value) + "\"", span);
}

}  // namespace tessivar::syntax
