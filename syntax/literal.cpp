#include "syntax/literal.hpp"

#include <cstddef>

#include "syntax/lex_chars.hpp"
#include "syntax/lex_escape.hpp"

namespace tessivar::syntax {
namespace {

// A literal suffix is an identifier (or nothing).
bool is_suffix(std::string_view text) {
  if (text.empty()) return true;
  return lex_chars::is_ident_start(text, 0) &&
         lex_chars::skip_ident_continue(text, 0) == text.size();
}

// `"body"suffix`: the body up to the first quotation mark not escaped.
std::optional<std::string> cooked_value(std::string_view text) {
  std::size_t pos = 1;
  while (pos < text.size() && text[pos] != '"') pos += text[pos] == '\\' ? 2 : 1;
  if (pos >= text.size() || !is_suffix(text.substr(pos + 1))) return std::nullopt;
  std::string value;
  if (!lex_escape::unescape(text.substr(1, pos - 1), lex_escape::QuotedKind::Str, value)) {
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
  std::size_t close = text.find(closing, open + 1);
  if (close == std::string_view::npos || !is_suffix(text.substr(close + closing.size()))) {
    return std::nullopt;
  }
  std::string_view body = text.substr(open + 1, close - open - 1);
  if (body.find('\r') != std::string_view::npos) return std::nullopt;
  return std::string(body);
}

void append_escaped(char c, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\0':
      out += "\\0";
      return;
    default:
      break;
  }
  auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) {
    out += "\\u{";
    if (byte >= 0x10) out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
    out += '}';
    return;
  }
  out += c;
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

TokenTree make_string_literal(std::string_view value, Span span) {
  std::string text;
  text.reserve(value.size() + 2);
  text += '"';
  for (char c : value) append_escaped(c, text);
  text += '"';
  return TokenTree::literal(text, span);
}

}  // namespace tessivar::syntax
