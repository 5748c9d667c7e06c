/*
 * Checks how an attribute's path, form, value and string argument are read from its tokens. Most
 * sources are lexed by attribute() and tried twice, as written and wrapped by forwarded(), and
 * both must give the same result. Cases that source text cannot express, such as a macro fragment
 * after `=`, are built from tokens by hand.
 */
#include "syntax/attr_meta.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "syntax/literal.hpp"
#include "tests/unit/support.hpp"

namespace tessivar::syntax {
namespace {

Attribute attribute(std::string_view source) {
  auto lexed = test::tokens(source);
  // One attribute is two tokens, the `#` and the bracket group. On anything else the test is
  // marked as failed but goes on with an empty attribute, because a fatal assertion cannot be used
  // in a function that returns a value.
  if (lexed.size() != 2 || !lexed[1].is_group(Delimiter::Bracket)) {
    ADD_FAILURE() << "not one attribute: " << source;
    return {};
  }
  return Attribute{lexed[0], lexed[1]};
}

// The same attribute as `macro_rules!` forwards a `$m:meta` written `#[$m]`: the brackets hold one
// invisible group, nested `depth` times, around the content.
Attribute forwarded(const Attribute& attr, int depth = 1) {
  // This first group is level one, so the loop starts at 1 and does not run for the default depth.
  // With depth 2 it wraps once more, giving brackets around a group around a group around the
  // content.
  TokenTree content = TokenTree::group(Delimiter::None, attr.bracket.stream, Span(90));
  for (int i = 1; i < depth; ++i) content = TokenTree::group(Delimiter::None, {content}, Span(90));
  return Attribute{attr.pound, TokenTree::group(Delimiter::Bracket, {content}, attr.bracket.span)};
}

// `#[name = <invisible group>]`, as `macro_rules!` passes `#[name = $fragment]`.
Attribute name_value_with_fragment(std::string_view name, TokenStream fragment) {
  TokenStream inside{TokenTree::ident(name), TokenTree::punct('='),
                     TokenTree::group(Delimiter::None, std::move(fragment))};
  return Attribute{TokenTree::punct('#'), TokenTree::group(Delimiter::Bracket, std::move(inside))};
}

TEST(PathIs, MatchesOneBareSegmentWhateverFollows) {
  struct Case {
    std::string_view source;
    bool matches;
  };
  // What comes after the name does not matter as long as the path is the single segment `doc`. A
  // raw identifier, a leading `::`, a further segment or generic arguments make it another path,
  // and empty brackets have no path at all.
  const Case cases[] = {
      {"#[doc]", true},     {"#[doc = \"x\"]", true}, {"#[doc(hidden)]", true},
      {"#[doc{}]", true},   {"#[docs]", false},       {"#[r#doc]", false},
      {"#[::doc]", false},  {"#[doc::x]", false},     {"#[x::doc]", false},
      {"#[doc<T>]", false}, {"#[]", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(path_is(attribute(c.source), "doc"), c.matches) << c.source;
    EXPECT_EQ(path_is(forwarded(attribute(c.source)), "doc"), c.matches)
        << "forwarded " << c.source;
    EXPECT_EQ(path_is(forwarded(attribute(c.source), 2), "doc"), c.matches) << "twice " << c.source;
  }
}

// Only brackets holding nothing but the invisible group are a forwarded attribute.
TEST(PathIs, LooksThroughOnlyASoleInvisibleGroup) {
  auto doc = forwarded(attribute("#[doc]"));
  // The brackets now hold two tokens, the invisible group and `x`, so the group is no longer the
  // whole content and must not be opened.
  doc.bracket.stream.push_back(TokenTree::ident("x"));
  EXPECT_FALSE(path_is(doc, "doc"));
  // Parentheses are a visible delimiter that was really written, so they are not looked through
  // even when they are the sole content.
  auto in_parentheses = attribute("#[(doc)]");
  EXPECT_FALSE(path_is(in_parentheses, "doc"));
}

TEST(MetaForm, TellsPathListAndNameValue) {
  struct Case {
    std::string_view source;
    MetaForm form;
  };
  // The delimiter of a list makes no difference, and a path of several segments is classified by
  // what follows it, just like a single name.
  const Case cases[] = {
      {"#[doc]", MetaForm::Path},         {"#[a::b]", MetaForm::Path},
      {"#[doc(hidden)]", MetaForm::List}, {"#[doc[x]]", MetaForm::List},
      {"#[a::b{}]", MetaForm::List},      {"#[doc = 1]", MetaForm::NameValue},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(meta_form(attribute(c.source)), c.form) << c.source;
    EXPECT_EQ(meta_form(forwarded(attribute(c.source))), c.form) << "forwarded " << c.source;
  }
}

TEST(NameValueLiteral, IsTheValueOnlyWhenItIsOneLiteral) {
  struct Case {
    std::string_view source;
    std::string_view literal;  // empty: no literal
  };
  // The value must be one literal token: `-1` is a punct and a literal, `true` is an identifier,
  // and `concat!("x")` is three tokens. The expected text is the literal as written, so `r"x"`
  // keeps its prefix and quotes.
  const Case cases[] = {
      {"#[doc = \"x\"]", "\"x\""}, {"#[doc = r\"x\"]", "r\"x\""}, {"#[doc = 1]", "1"},
      {"#[doc = -1]", ""},         {"#[doc = (\"x\")]", ""},      {"#[doc = concat!(\"x\")]", ""},
      {"#[doc = X]", ""},          {"#[doc = true]", ""},         {"#[doc]", ""},
      {"#[doc(\"x\")]", ""},
  };
  for (const auto& c : cases) {
    auto attr = attribute(c.source);
    const TokenTree* literal = name_value_literal(attr);
    EXPECT_EQ(literal ? literal->text : "", c.literal) << c.source;
    // Forwarded, the literal found is the same token, with its own span.
    const Attribute forwarded_attr = forwarded(attr);  // outlives the pointer into it
    const TokenTree* through = name_value_literal(forwarded_attr);
    EXPECT_EQ(through ? through->text : "", c.literal) << "forwarded " << c.source;
    // Both pointers are null in the cases without a literal, so they may be dereferenced only
    // after this test.
    if (literal && through) {
      EXPECT_EQ(*through, *literal) << c.source;
    }
  }
}

TEST(NameValueLiteral, LooksThroughAMacroFragment) {
  auto lit = TokenTree::literal("\"text\"", Span(4));
  auto attr = name_value_with_fragment("doc", {lit});
  const TokenTree* found = name_value_literal(attr);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, lit);

  // The invisible group is opened only for a single literal. Here it holds two tokens, `-` and
  // `1`, and below two literals, so neither has a value.
  auto minus_one = TokenStream{TokenTree::punct('-'), TokenTree::literal("1")};
  EXPECT_EQ(name_value_literal(name_value_with_fragment("doc", minus_one)), nullptr);
  auto two_literals = TokenStream{lit, lit};
  EXPECT_EQ(name_value_literal(name_value_with_fragment("doc", two_literals)), nullptr);
}

// The errors themselves are checked through the panic that carries them (attr_test).
TEST(ParseStringArgument, AcceptsOneStringLiteralInAnyDelimiters) {
  for (auto source : {"#[tessivar(\"a\")]", "#[tessivar[\"a\"]]", "#[tessivar{\"a\"}]",
                      "#[tessivar(r#\"a\"#)]"}) {
    auto attr = attribute(source);
    auto result = parse_string_argument(attr);
    // The streamed text is evaluated only when the assertion fails, so error() is not called on a
    // successful result.
    ASSERT_TRUE(result.ok()) << source << ": " << result.error().message;
    // Inside the brackets, token 0 is the path and token 1 the delimited group, whose first token
    // is the literal.
    EXPECT_EQ(*result, attr.bracket.stream[1].stream[0]) << source;
    auto through = parse_string_argument(forwarded(attr));
    ASSERT_TRUE(through.ok()) << "forwarded " << source << ": " << through.error().message;
    EXPECT_EQ(*through, *result) << "forwarded " << source;
  }
}

TEST(ParseStringArgument, LooksThroughAMacroFragment) {
  auto lit = TokenTree::literal("\"a\"", Span(4));
  // The parentheses hold the invisible group and the group holds the literal, as when a macro
  // writes its `$text` between the parentheses.
  TokenStream list{TokenTree::group(Delimiter::None, {lit})};
  TokenStream inside{TokenTree::ident("tessivar"),
                     TokenTree::group(Delimiter::Parenthesis, std::move(list))};
  auto result = parse_string_argument(
      Attribute{TokenTree::punct('#'), TokenTree::group(Delimiter::Bracket, std::move(inside))});
  ASSERT_TRUE(result.ok()) << result.error().message;
  EXPECT_EQ(*result, lit);
}

}  // namespace
}  // namespace tessivar::syntax
