// The field shorthand: `{name}` and `{0}` inside a message become `{}` with the identifier moved
// into the `write!` arguments.
//
// The text is scanned byte by byte. Every test compares against ASCII, and in UTF-8 every byte of
// a non-ASCII character is >= 0x80, so such a character matches no class and no cut can fall
// inside it: byte-wise scanning gives the same result as scanning code points.
#include "src/fmt.hpp"

#include <optional>

#include "src/attr.hpp"
#include "syntax/char_class.hpp"
#include "syntax/literal.hpp"
#include "syntax/quote.hpp"

namespace tessivar::fmt {

namespace {

using syntax::char_class::is_ascii_digit;
using syntax::char_class::is_ascii_ident_continue;
using syntax::char_class::is_ascii_ident_start;

template <class Predicate>
std::string take_while(std::string_view& rest, Predicate belongs) {
  std::size_t n = 0;
  while (n < rest.size() && belongs(rest[n])) ++n;
  std::string taken(rest.substr(0, n));
  rest.remove_prefix(n);
  return taken;
}

struct Expansion {
  std::string text;
  syntax::TokenStream arguments;
};

// The identifier named right after a `{`, or nullopt when what follows is no field reference.
std::optional<std::string> take_reference(std::string_view& rest) {
  if (rest.empty()) return std::nullopt;
  if (is_ascii_digit(rest.front())) return take_int(rest);
  if (is_ascii_ident_start(rest.front())) return take_ident(rest);
  return std::nullopt;
}

// All references rewritten, or nullopt when the text must stay as written.
std::optional<Expansion> expand(std::string_view rest, syntax::Span span) {
  Expansion out;
  // The argument resolves at the call site so that, inside `macro_rules!` output, it finds the
  // pattern bindings (which resolve there too); it stays located at the message for errors.
  syntax::Span ident_span = span.resolved_at_call_site();
  syntax::Quote arguments(span);
  while (true) {
    auto brace = rest.find('{');
    if (brace == std::string_view::npos) break;
    out.text += rest.substr(0, brace + 1);
    rest.remove_prefix(brace + 1);
    if (rest.starts_with('{')) {
      out.text += '{';
      rest.remove_prefix(1);
      continue;
    }
    auto ident = take_reference(rest);
    if (!ident || rest.empty()) return std::nullopt;
    arguments.punct(",").ident(*ident, ident_span);
  }
  out.text += rest;
  out.arguments = std::move(arguments).take();
  return out;
}

}  // namespace

std::string take_int(std::string_view& rest) {
  return "_" + take_while(rest, is_ascii_digit);
}

std::string take_ident(std::string_view& rest) {
  return take_while(rest, is_ascii_ident_continue);
}

}  // namespace tessivar::fmt

namespace tessivar::attr {

void Display::expand_shorthand() {
  auto text = syntax::string_value(format_literal);
  if (!text) return;
  auto expansion = fmt::expand(*text, format_literal.span);
  if (!expansion) return;
  format_literal = syntax::make_string_literal(expansion->text, format_literal.span);
  argument_tokens = std::move(expansion->arguments);
}

}  // namespace tessivar::attr
