/*
 * Checks how references in the braces of a message become arguments of the format string.
 * expand_shorthand scans the value of the literal, takes the name or number after an opening brace
 * out of the text, and appends it as a comma and an identifier. A brace without a usable reference
 * abandons the whole rewrite, and the display must then be as it was before. The table drives this
 * through attr::Display, while the last test calls the two scanners directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/attr.hpp"
#include "src/fmt.hpp"
#include "syntax/literal.hpp"

namespace tessivar {
namespace {

using syntax::Span;
using syntax::TokenTree;

constexpr Span kMessageSpan{7};

struct ShorthandCase {
  std::string_view text;
  std::optional<std::string_view> expanded;  // nullopt: the record stays unchanged
  std::vector<std::string_view> arguments;
};

// googletest finds this by argument-dependent lookup and prints the message text for a parameter.
void PrintTo(const ShorthandCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ShorthandTest : public testing::TestWithParam<ShorthandCase> {};

TEST_P(ShorthandTest, RewritesAllReferencesOrNone) {
  const auto& c = GetParam();
  attr::Display display{syntax::make_string_literal(c.text, kMessageSpan), {}};
  const TokenTree original = display.format_literal;
  display.expand_shorthand();

  // Abandoning is all or nothing: `{name} x {` has a good reference before the bad one, yet
  // neither the text nor the arguments may show it.
  if (!c.expanded) {
    EXPECT_EQ(display.format_literal, original);
    EXPECT_TRUE(display.argument_tokens.empty());
    return;
  }
  EXPECT_EQ(syntax::string_value(display.format_literal), std::string(*c.expanded));
  EXPECT_EQ(display.format_literal.span, kMessageSpan);
  // Each argument adds a comma and an identifier, so argument i is found at 2 * i and 2 * i + 1.
  ASSERT_EQ(display.argument_tokens.size(), 2 * c.arguments.size());
  for (std::size_t i = 0; i < c.arguments.size(); ++i) {
    const auto& comma = display.argument_tokens[2 * i];
    const auto& ident = display.argument_tokens[2 * i + 1];
    EXPECT_TRUE(comma.is_punct(','));
    EXPECT_EQ(comma.spacing, syntax::Spacing::Alone);
    EXPECT_EQ(comma.span, kMessageSpan);
    EXPECT_TRUE(ident.is_ident());
    EXPECT_EQ(ident.text, c.arguments[i]);
    EXPECT_EQ(ident.span, kMessageSpan.resolved_at_call_site());
  }
}

// In `{{{x}` the first two braces are an escape and are copied, and `{x}` gives `{}` with argument
// `x`. In `{{{` the third brace opens a reference with nothing in it, so the message stays
// unchanged. Closing braces are not matched up, so `a}b` passes as it is. A name must be followed
// by some character, which is why `x {abc` is abandoned. What follows a name is kept unread:
// `{0x}` becomes `{x}` with `_0`.
const ShorthandCase kShorthandCases[] = {
    {"Plain text", "Plain text", {}},
    {"", "", {}},
    {"Hello {name}", "Hello {}", {"name"}},
    {"{name:?}", "{:?}", {"name"}},
    {"{0}", "{}", {"_0"}},
    {"{12:x}", "{:x}", {"_12"}},
    {"{0:>8}", "{:>8}", {"_0"}},
    {"{a} and {b:?}", "{} and {:?}", {"a", "b"}},
    {"{0} {0}", "{} {}", {"_0", "_0"}},
    {"{007}", "{}", {"_007"}},
    {"{_0}", "{}", {"_0"}},
    {"{{x}}", "{{x}}", {}},
    {"{{{x}", "{{{}", {"x"}},
    {"x {{", "x {{", {}},
    {"{{{", std::nullopt, {}},
    {"a}b", "a}b", {}},
    {"{name}}", "{}}", {"name"}},
    {"{}", std::nullopt, {}},
    {"{:?}", std::nullopt, {}},
    {"{ x}", std::nullopt, {}},
    {"x {", std::nullopt, {}},
    {"{name} x {", std::nullopt, {}},
    {"x {abc", std::nullopt, {}},
    {"{a} {b", std::nullopt, {}},
    {"{12", std::nullopt, {}},
    {"{\u00e9}", std::nullopt, {}},
    {"{a\u00e9}", "{\u00e9}", {"a"}},
    {"{0x}", "{x}", {"_0"}},
    {"{1a}", "{a}", {"_1"}},
    {"{a b}", "{ b}", {"a"}},
    {"{self}", "{}", {"self"}},
    {"{_}", "{}", {"_"}},
    {"{r#type}", "{#type}", {"r"}},
};

INSTANTIATE_TEST_SUITE_P(Messages, ShorthandTest, testing::ValuesIn(kShorthandCases));

// The scan reads the literal's value, so the written form of the literal does not matter; an
// abandoned expansion keeps that form.
TEST(Shorthand, ReadsTheValueOfRawAndEscapedLiterals) {
  attr::Display raw{TokenTree::literal("r#\"{a}\"#", kMessageSpan), {}};
  raw.expand_shorthand();
  EXPECT_EQ(syntax::string_value(raw.format_literal), "{}");
  EXPECT_EQ(raw.argument_tokens.size(), 2u);

  attr::Display escaped{TokenTree::literal("\"\\u{7b}a}\"", kMessageSpan), {}};
  escaped.expand_shorthand();
  EXPECT_EQ(syntax::string_value(escaped.format_literal), "{}");
  EXPECT_EQ(escaped.argument_tokens.size(), 2u);

  const TokenTree raw_abandoned = TokenTree::literal("r\"{}\"", kMessageSpan);
  attr::Display kept{raw_abandoned, {}};
  kept.expand_shorthand();
  EXPECT_EQ(kept.format_literal, raw_abandoned);
}

TEST(Scanners, StopAtTheFirstCharacterOutsideTheirClass) {
  struct Case {
    // The scanner moves the view past what it took, so the next step of the scan can go on from
    // there.
    std::string (*scan)(std::string_view&);
    std::string_view text;
    std::string_view result;
    std::string_view rest;
  };
  // take_int keeps leading zeros and puts `_` in front, so `007:x}` gives `_007` and leaves `:x}`.
  // take_ident stops before `é`, as before `-`.
  const Case cases[] = {
      {fmt::take_int, "007:x}", "_007", ":x}"}, {fmt::take_int, "12", "_12", ""},
      {fmt::take_int, "1a", "_1", "a"},         {fmt::take_ident, "ab_9c-d", "ab_9c", "-d"},
      {fmt::take_ident, "name", "name", ""},    {fmt::take_ident, "a\u00e9", "a", "\u00e9"},
  };
  for (const auto& c : cases) {
    std::string_view rest = c.text;
    EXPECT_EQ(c.scan(rest), c.result) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

}  // namespace
}  // namespace tessivar
