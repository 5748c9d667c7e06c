/*
 * Decides whether a derive's answer has a permitted shape: two predicates match a token stream
 * position by position, and one matches a panic message against exact texts. They share only
 * constant tables, so they can be called in any order. The stream checks compare spacing as well
 * as characters, and leave the contents of the wrapper's attribute and body unexamined.
 */
#include "fuzz/outcome.hpp"

#include <string>

#include "syntax/literal.hpp"

namespace tessivar::fuzz {

namespace {

using syntax::Delimiter;
using syntax::Spacing;

// Spacing is part of the match because it tells `::` from two separate colons: the first `:` is
// Joint, the second Alone.
bool is_punct(const syntax::TokenTree& token, char c, Spacing spacing) {
  return token.is_punct(c) && token.spacing == spacing;
}

// The parser's messages that the helper-attribute panic may carry.
constexpr std::string_view kHelperReasons[] = {
    "expected attribute arguments in parentheses: #[tessivar(...)]",
    "expected parentheses: #[tessivar(...)]",
    "unexpected end of input, expected string literal",
    "expected string literal",
    "unexpected token",
};

constexpr std::string_view kFixedPanics[] = {
    "Multi-line comments are disabled by default by tessivar. Please consider using block doc "
    "comments (/** */) or adding the #[ignore_extra_doc_attributes] attribute to your type next "
    "to the derive.",
    "not implemented",
    "Missing doc comment on enum with #[prefix_enum_doc_attributes]. Please remove the attribute "
    "or add a doc comment to the enum itself.",
};

}  // namespace

bool is_wrapper(const syntax::TokenStream& t) {
  // The size test comes first so that short-circuiting keeps the indexing in range.
  return t.size() == 9 && is_punct(t[0], '#', Spacing::Alone) &&
         t[1].is_group(Delimiter::Bracket) && t[2].is("const") && t[3].is("_") &&
         is_punct(t[4], ':', Spacing::Alone) && t[5].is_group(Delimiter::Parenthesis) &&
         t[5].stream.empty() && is_punct(t[6], '=', Spacing::Alone) &&
         t[7].is_group(Delimiter::Brace) && is_punct(t[8], ';', Spacing::Alone);
}

bool is_compile_error(const syntax::TokenStream& t) {
  return t.size() == 8 && is_punct(t[0], ':', Spacing::Joint) &&
         is_punct(t[1], ':', Spacing::Alone) && t[2].is("core") &&
         is_punct(t[3], ':', Spacing::Joint) && is_punct(t[4], ':', Spacing::Alone) &&
         t[5].is("compile_error") && is_punct(t[6], '!', Spacing::Alone) &&
         t[7].is_group(Delimiter::Brace) && t[7].stream.size() == 1 &&
         syntax::string_value(t[7].stream[0]).has_value();
}

bool is_known_panic(std::string_view message) {
  for (auto fixed : kFixedPanics) {
    if (message == fixed) return true;
  }
  constexpr std::string_view kHelper = "#[tessivar(\"foo\")] must contain string arguments: ";
  if (!message.starts_with(kHelper)) return false;
  for (auto reason : kHelperReasons) {
    // The reason must appear in its `Error` debug form with nothing after it: `Error("unexpected
    // token")` passes, the bare `unexpected token` does not.
    if (message.substr(kHelper.size()) == "Error(\"" + std::string(reason) + "\")") return true;
  }
  return false;
}

}  // namespace tessivar::fuzz
