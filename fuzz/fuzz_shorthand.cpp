// The field shorthand on arbitrary message texts, against a plain model of what it must do:
// every `{` that does not begin `{{` names a field (digits, or an ASCII identifier) that moves
// into the arguments, and unless every such reference is well formed nothing changes at all.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.hpp"
#include "src/attr.hpp"
#include "syntax/literal.hpp"
#include "syntax/utf8.hpp"

namespace tessivar::fuzz {
namespace {

struct Expected {
  std::string text;
  std::vector<std::string> names;
};

bool is_name_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text with the names cut out behind their `{`, or nullopt when the message must be left
// alone: a lone `{` at the end, a `{` followed by no name, or a name that ends the text.
std::optional<Expected> model(std::string_view s) {
  Expected out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '{') {
      out.text += s[i++];
      continue;
    }
    if (s.substr(i, 2) == "{{") {
      out.text += "{{";
      i += 2;
      continue;
    }
    const std::string_view rest = s.substr(i + 1);
    const bool number = !rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0]));
    // A number stops at its first non-digit, which stays in the text.
    std::size_t length = 0;
    while (length < rest.size() &&
           (number ? std::isdigit(static_cast<unsigned char>(rest[length])) != 0
                   : is_name_char(rest[length]))) {
      ++length;
    }
    if (length == 0 || length == rest.size()) return std::nullopt;
    out.names.push_back((number ? "_" : "") + std::string(rest.substr(0, length)));
    out.text += '{';
    i += 1 + length;
  }
  return out;
}

syntax::TokenTree literal_for(std::string_view text, bool raw, syntax::Span span) {
  if (!raw) return syntax::make_string_literal(text, span);
  return syntax::TokenTree::literal("r#\"" + std::string(text) + "\"#", span);
}

}  // namespace
}  // namespace tessivar::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessivar;
  if (size == 0) return 0;
  const bool raw = data[0] & 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (syntax::utf8::first_invalid(text) != std::string_view::npos) return 0;
  if (raw &&
      (text.find("\"#") != std::string_view::npos || text.find('\r') != std::string_view::npos)) {
    return 0;
  }
  const syntax::Span span(7);
  attr::Display display{fuzz::literal_for(text, raw, span), {}};
  fuzz::require(syntax::string_value(display.format_literal) == std::string(text),
                "the message literal holds the text");
  const syntax::TokenTree before = display.format_literal;
  display.expand_shorthand();

  const auto expected = fuzz::model(text);
  if (!expected) {
    fuzz::require(display.format_literal == before && display.argument_tokens.empty(),
                  "an abandoned expansion leaves the record untouched");
    return 0;
  }
  fuzz::require(display.format_literal.span == span, "the new literal keeps the span");
  fuzz::require(display.format_literal.text.front() == '"', "the new literal is a plain string");
  fuzz::require(syntax::string_value(display.format_literal) == expected->text,
                "the new text is the old one with the names cut out");
  const auto& args = display.argument_tokens;
  fuzz::require(args.size() == 2 * expected->names.size(), "one `, name` per reference");
  for (std::size_t i = 0; i + 1 < args.size() && i / 2 < expected->names.size(); i += 2) {
    fuzz::require(
        args[i].is_punct(',') && args[i].spacing == syntax::Spacing::Alone && args[i].span == span,
        "each argument starts with a `,` at the message");
    fuzz::require(args[i + 1].is_ident() && args[i + 1].text == expected->names[i / 2] &&
                      args[i + 1].span == span.resolved_at_call_site(),
                  "each argument names its field, located at the message");
  }
  return 0;
}
