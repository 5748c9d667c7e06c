#include "syntax/lex_doc.hpp"

#include "syntax/utf8.hpp"

namespace tessivar::syntax::lex_doc {
namespace {

void append_unicode_escape(char32_t c, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digits;
  // Digits come out lowest first and go in at the front: 0x85 gives `5`, then `85`. Testing after
  // the step writes one digit even for zero.
  do {
    digits.insert(digits.begin(), kHex[c & 0xF]);
    c >>= 4;
  } while (c != 0);
  out += "\\u{" + digits + "}";
}

void append_escaped(char32_t c, std::string& out) {
  switch (c) {
    case '\0':
      out += "\\0";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '"':
      out += "\\\"";
      return;
    case '\'':
      out += "\\'";
      return;
    default:
      break;
  }
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
    append_unicode_escape(c, out);
    return;
  }
  utf8::encode(c, out);
}

}  // namespace

std::string escape_debug(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    auto decoded = utf8::decode(text, pos);
    if (decoded.length == 0) {  // not reachable from the lexer, which checks UTF-8 first
      // A zero length would leave `pos` where it is and the loop would not end, so the byte is
      // copied and stepped over here.
      out += text[pos++];
      continue;
    }
    append_escaped(decoded.code_point, out);
    pos += decoded.length;
  }
  return out;
}

void append_doc_attribute(TokenStream& out, std::string_view text, bool inner, Span span) {
  out.push_back(TokenTree::punct('#', Spacing::Alone, span));
  if (inner) out.push_back(TokenTree::punct('!', Spacing::Alone, span));
  TokenStream attribute;
  attribute.reserve(3);
  attribute.push_back(TokenTree::ident("doc", span));
  attribute.push_back(TokenTree::punct('=', Spacing::Alone, span));
  attribute.push_back(TokenTree::literal("\"" + escape_debug(text) + "\"", span));
  out.push_back(TokenTree::group(Delimiter::Bracket, std::move(attribute), span));
}

}  // namespace tessivar::syntax::lex_doc
