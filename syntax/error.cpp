#include "syntax/error.hpp"

#include <cstdio>

#include "syntax/literal.hpp"

namespace tessivar::syntax {

TokenStream to_compile_error(const SpannedError& error) {
  TokenStream out;
  auto path_sep = [&] {
    out.push_back(TokenTree::punct(':', Spacing::Joint, error.start));
    out.push_back(TokenTree::punct(':', Spacing::Alone, error.start));
  };
  path_sep();
  out.push_back(TokenTree::ident("core", error.start));
  path_sep();
  out.push_back(TokenTree::ident("compile_error", error.start));
  out.push_back(TokenTree::punct('!', Spacing::Alone, error.start));
  TokenStream message{make_string_literal(error.message, error.end)};
  out.push_back(TokenTree::group(Delimiter::Brace, std::move(message), error.end));
  return out;
}

namespace {

// Code points that Rust's Debug for `str` writes as `\u{..}`: the C0 and C1 control characters.
bool is_control(unsigned char byte) {
  return byte < 0x20 || byte == 0x7f;
}

void append_unicode_escape(std::string& out, unsigned code_point) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\u{%x}", code_point);
  out += buffer;
}

// The C1 controls U+0080..U+009F are encoded as 0xC2 0x80..0x9F in UTF-8.
bool is_c1_control(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]) == 0xc2 && i + 1 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[i + 1]) <= 0x9f;
}

std::string escape_debug(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\0':
        out += "\\0";
        continue;
      default:
        break;
    }
    if (is_control(static_cast<unsigned char>(c))) {
      append_unicode_escape(out, static_cast<unsigned char>(c));
    } else if (is_c1_control(text, i)) {
      append_unicode_escape(out, static_cast<unsigned char>(text[i + 1]));
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string debug_form(const SpannedError& error) {
  return "Error(\"" + escape_debug(error.message) + "\")";
}

SpannedError error_over(const TokenStream& tokens, std::string message) {
  Span start = tokens.empty() ? Span::call_site() : tokens.front().span;
  Span end = tokens.empty() ? start : tokens.back().span;
  return SpannedError{std::move(message), start, end};
}

}  // namespace tessivar::syntax
