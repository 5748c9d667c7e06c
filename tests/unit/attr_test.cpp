/*
 * Checks which message the derive takes from a list of attributes, and which panic it raises when
 * it cannot take one. An AttrsHelper gets its flags from the attributes it is constructed with;
 * display then reads one list, while display_with_input reads a variant's list and, with the
 * prefix flag, the enum's too. The small readers below turn results and panics into plain strings,
 * so that most tests are tables of source text and expected text.
 */
#include "src/attr.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/messages.hpp"
#include "syntax/literal.hpp"
#include "syntax/messages.hpp"
#include "tests/unit/support.hpp"

namespace tessivar::attr {
namespace {

using syntax::Delimiter;
using syntax::Span;
using syntax::TokenStream;

using messages::kMultiLine;
using messages::kNotImplemented;
using messages::kPrefixWithoutEnumMessage;

// The helper attribute's panic for the parser's `reason`.
std::string helper_panic(std::string_view reason) {
  // The reason is put between the quotes as it is, without escaping. A reason `x` gives the prefix
  // followed by `Error("x")`.
  return std::string(messages::kHelperArgumentsPrefix) + "Error(\"" + std::string(reason) + "\")";
}

// The outer attributes written in `source`, e.g. "/// a\n#[tessivar(\"x\")]".
std::vector<Attribute> attributes(std::string_view source) {
  auto tokens = test::tokens(source);
  std::vector<Attribute> attrs;
  // Tokens are taken in pairs of `#` and bracket group. Writing `i + 1 < size` keeps an empty list
  // from underflowing and leaves out an odd last token, which the count below then reports: 3
  // tokens make 1 attribute, and 3 is not 2.
  for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) {
    attrs.push_back(Attribute{tokens[i], tokens[i + 1]});
  }
  EXPECT_EQ(tokens.size(), 2 * attrs.size()) << source;
  return attrs;
}

// `#[doc = <literal>]` whose value is exactly `value`.
Attribute doc_with_value(std::string_view value, Span span) {
  // The literal is made from the value directly instead of being lexed from a comment, so carriage
  // returns and unusual white space are part of the value under test.
  TokenStream inside{TokenTree::ident("doc"), TokenTree::punct('='),
                     syntax::make_string_literal(value, span)};
  return Attribute{TokenTree::punct('#'), TokenTree::group(Delimiter::Bracket, std::move(inside))};
}

std::string panic_message(const std::function<void()>& action) {
  // Only syntax::Panic is turned into text; another exception passes through and fails the test.
  try {
    action();
  } catch (const syntax::Panic& panic) {
    return panic.what();
  }
  return "<no panic>";
}

std::optional<Display> read(const AttrsHelper& helper, std::string_view source) {
  auto result = helper.display(attributes(source));
  // A parser error fails the test here, and the caller then sees an absent message.
  EXPECT_TRUE(result.ok());
  return result.ok() ? *result : std::nullopt;
}

std::string value_of(const std::optional<Display>& display) {
  if (!display) return "<absent>";
  return syntax::string_value(display->format_literal).value_or("<not a string>");
}

std::string read_panic(const AttrsHelper& helper, std::string_view source) {
  // The attributes are lexed before the action starts, so only display itself runs where a panic
  // is caught.
  auto attrs = attributes(source);
  return panic_message([&] { (void)helper.display(attrs); });
}

AttrsHelper ignore_extra() {
  return AttrsHelper(attributes("#[ignore_extra_doc_attributes]"));
}

TEST(DocText, IsCleanedLineByLine) {
  struct Case {
    std::string_view value;
    std::string_view message;
  };
  // Each line loses its outer white space and one leading run of stars: ` **Note**: x` keeps its
  // later stars, and ` * * a` keeps the second star because a space ends the run. Blank lines go
  // at both ends but stay in the middle, so a line of only stars still separates `a` and `b`. A
  // carriage return inside a line stays, while one at its end goes. U+200B is not white space and
  // is kept. An empty value gives an empty message, not an absent one.
  const Case cases[] = {
      {" Hello", "Hello"},
      {"\n * a\n * b\n ", "a\nb"},
      {" **Note**: x", "Note**: x"},
      {" * * a", "* a"},
      {"a\n ***\nb", "a\n\nb"},
      {"\n\n a\n\n b\n\n", "a\n\nb"},
      {"a\r\nb\r\n", "a\nb"},
      {"a\rb", "a\rb"},
      {"a\r", "a"},
      {"\u00a0a b\u3000\n\u2028c\u0085", "a b\nc"},
      {"\u200ba\u200b", "\u200ba\u200b"},
      {"", ""},
      {" \t*** \n *\n", ""},
  };
  for (const auto& c : cases) {
    AttrsHelper helper;
    auto display = helper.display({doc_with_value(c.value, Span(9))});
    ASSERT_TRUE(display.ok() && display->has_value()) << c.value;
    EXPECT_EQ(value_of(*display), c.message) << c.value;
    EXPECT_EQ((*display)->format_literal.span, Span(9)) << c.value;
  }
}

TEST(DocText, ComesFromCommentsAsTheLexerPassesThem) {
  struct Case {
    std::string_view source;
    std::string_view message;
  };
  const Case cases[] = {
      {"/// Hello there", "Hello there"}, {"///", ""},
      {"/**\n * a\n * b\n */", "a\nb"},   {"#[doc = \"a\\nb\"]", "a\nb"},
      {"#[doc = r\"  raw \"]", "raw"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_of(read(AttrsHelper(), c.source)), c.message);
}

TEST(DocText, IsExpandedAtTheDocLiteralSpan) {
  auto attrs = attributes("/// Hello {name}");
  // The brackets of a doc attribute hold `doc`, `=` and the literal, hence index 2.
  auto doc_span = attrs[0].bracket.stream[2].span;
  auto display = AttrsHelper().display(attrs);
  ASSERT_TRUE(display.ok() && display->has_value());
  EXPECT_EQ(test::dump({(*display)->format_literal}),
            "\"Hello {}\"@" + std::to_string(doc_span.handle()));
  // The argument for `{name}` is two tokens, a comma and the name.
  EXPECT_EQ((*display)->argument_tokens.size(), 2u);
}

TEST(Flags, AreSetByAnAttributeWithExactlyThatPath) {
  struct Case {
    std::string_view source;
    bool ignore_extra;
    bool prefix_enum;
  };
  // Arguments or a value after the flag's name are ignored, and repeating a flag is harmless. A
  // longer path that contains the name, or a doc text that spells it, does not set the flag.
  const Case cases[] = {
      {"#[ignore_extra_doc_attributes]", true, false},
      {"#[ignore_extra_doc_attributes(x)] #[ignore_extra_doc_attributes]", true, false},
      {"#[prefix_enum_doc_attributes = 1]", false, true},
      {"/// x\n#[prefix_enum_doc_attributes] #[ignore_extra_doc_attributes]", true, true},
      {"#[a::ignore_extra_doc_attributes] #[prefix_enum_doc_attributes::x]", false, false},
      {"#[doc = \"ignore_extra_doc_attributes\"]", false, false},
  };
  for (const auto& c : cases) {
    AttrsHelper helper(attributes(c.source));
    EXPECT_EQ(helper.ignore_extra_doc_attributes, c.ignore_extra) << c.source;
    EXPECT_EQ(helper.prefix_enum_doc_attributes, c.prefix_enum) << c.source;
  }
}

TEST(Message, HelperAttributeIsTakenAsWrittenOverDocComments) {
  // Two doc comments would panic if they were read, so getting a message at all shows that the
  // helper attribute is looked for first.
  auto attrs = attributes("/// a\n/// b\n#[tessivar(\"  x  \")] #[tessivar(\"second\")]");
  auto display = AttrsHelper().display(attrs);
  ASSERT_TRUE(display.ok() && display->has_value());
  // attrs[2] is the first helper after the two doc comments. The literal is passed on whole, and
  // its outer spaces survive because the cleaning of doc text is not applied to it.
  EXPECT_EQ((*display)->format_literal, attrs[2].bracket.stream[1].stream[0]);
  EXPECT_EQ(value_of(*display), "  x  ");
}

TEST(Message, OnlyTheFirstHelperAttributeIsRead) {
  // The second helper's `2` would panic if it were read. In the reverse order the faulty first one
  // panics, and neither the valid second helper nor the doc comment is used in its place.
  EXPECT_EQ(value_of(read(AttrsHelper(), "#[tessivar(\"one\")] #[tessivar(2)]")), "one");
  EXPECT_EQ(read_panic(AttrsHelper(), "/// ok\n#[tessivar(1)] #[tessivar(\"two\")]"),
            helper_panic(syntax::messages::expected(syntax::messages::kStringLiteral)));
}

TEST(Message, OnlyTheFirstDocAttributeIsRead) {
  EXPECT_EQ(read_panic(AttrsHelper(), "/// a\n/// b"), kMultiLine);
  // The number of doc attributes is judged before their content, and `#[doc(hidden)]` counts as
  // one of them. With the extra ones ignored, the first is still the one that is read, so the same
  // source then panics for lacking a string value.
  EXPECT_EQ(read_panic(AttrsHelper(), "#[doc(hidden)]\n/// text"), kMultiLine);
  EXPECT_EQ(value_of(read(ignore_extra(), "/// a\n/// b")), "a");
  EXPECT_EQ(value_of(read(ignore_extra(), "/// text\n#[doc(hidden)]")), "text");
  EXPECT_EQ(read_panic(ignore_extra(), "#[doc(hidden)]\n/// text"), kNotImplemented);
}

TEST(Message, IsAbsentWithoutHelperOrDocAttribute) {
  // The prefix flag does not make display demand a message; that check belongs to
  // display_with_input.
  const AttrsHelper all(attributes("#[ignore_extra_doc_attributes] #[prefix_enum_doc_attributes]"));
  for (const auto& helper : {ignore_extra(), all}) {
    EXPECT_FALSE(read(helper, "#[derive(Debug)] #[docs = 1] #[a::doc]").has_value());
  }
  EXPECT_FALSE(read(AttrsHelper(), "").has_value());
}

TEST(Message, FirstDocAttributeMustBeAStringValue) {
  // Characters, byte strings and C strings are literals but not plain strings, so they are refused
  // along with numbers. The other sources have no single literal as their value.
  for (auto source : {"#[doc]", "#[doc(hidden)]", "#[doc = concat!(\"a\")]", "#[doc = (\"a\")]",
                      "#[doc = X]", "#[doc = 1]", "#[doc = 'a']", "#[doc = b\"a\"]",
                      "#[doc = c\"a\"]", "#[doc = true]", "#[doc = -1]"}) {
    EXPECT_EQ(read_panic(AttrsHelper(), source), kNotImplemented) << source;
  }
}

TEST(Message, HelperArgumentErrorsPanicWithTheParserMessage) {
  namespace parser = syntax::messages;
  const std::string no_list = parser::expected_arguments_in_parentheses("tessivar");
  const std::string name_value = parser::expected_parentheses("tessivar");
  const std::string empty = parser::unexpected_end(parser::kStringLiteral);
  const std::string not_string = parser::expected(parser::kStringLiteral);
  const std::string more(parser::kUnexpectedToken);
  struct Case {
    std::string_view source;
    // Refers to one of the strings above, which must therefore outlive the table.
    const std::string& parser_message;
  };
  // The cases follow the order of the parser's checks: a list must be there, it must not be empty,
  // its first token must be a string, and nothing may follow, not even a comma. Written
  // parentheses around the string are not looked through, unlike an invisible group.
  const Case cases[] = {
      {"#[tessivar]", no_list},
      {"#[tessivar = \"x\"]", name_value},
      {"#[tessivar()]", empty},
      {"#[tessivar[]]", empty},
      {"#[tessivar{}]", empty},
      {"#[tessivar(1)]", not_string},
      {"#[tessivar(true)]", not_string},
      {"#[tessivar('a')]", not_string},
      {"#[tessivar(b\"a\")]", not_string},
      {"#[tessivar(name)]", not_string},
      {"#[tessivar((\"a\"))]", not_string},
      {"#[tessivar(\"a\",)]", more},
      {"#[tessivar(\"a\" \"b\")]", more},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_panic(AttrsHelper(), c.source), helper_panic(c.parser_message)) << c.source;
  }
}

// `macro_rules!` passes `$text` of `#[doc = $text]` or `#[tessivar($text)]` in an invisible group.
TEST(Message, ReadsLiteralsFromMacroFragments) {
  // The literal has span 4 and the group around it does not, so the spans expected below show that
  // the literal's own span is used.
  auto fragment = [](std::string_view literal) {
    return TokenTree::group(Delimiter::None, {TokenTree::literal(literal, Span(4))});
  };
  Attribute doc{TokenTree::punct('#'),
                TokenTree::group(Delimiter::Bracket, {TokenTree::ident("doc"),
                                                      TokenTree::punct('='), fragment("\" a\"")})};
  Attribute helper{
      TokenTree::punct('#'),
      TokenTree::group(Delimiter::Bracket,
                       {TokenTree::ident("tessivar"),
                        TokenTree::group(Delimiter::Parenthesis, {fragment("\"b {x}\"")})})};

  auto from_doc = AttrsHelper().display({doc});
  ASSERT_TRUE(from_doc.ok() && from_doc->has_value());
  EXPECT_EQ(test::dump({(*from_doc)->format_literal}), "\"a\"@4");

  auto from_helper = AttrsHelper().display({helper});
  ASSERT_TRUE(from_helper.ok() && from_helper->has_value());
  TokenStream written;
  (*from_helper)->to_tokens(written);
  // The format literal and its argument stand at the literal's span 4, while the surrounding call
  // does not.
  EXPECT_EQ(test::dump(written), "write@0 !@0 (formatter@1 ,@0 \"b {}\"@4 ,@4 x@4c)@0");
}

// `#[$m]` for a `$m:meta` reaches the derive as brackets holding one invisible group; every flag,
// helper and doc comment forwarded that way reads as if written in place, at the inner spans.
std::vector<Attribute> forwarded(std::vector<Attribute> attrs) {
  // The list is taken by value, so moving the contents out of it leaves the caller's attributes
  // intact.
  for (auto& attr : attrs) {
    auto content = TokenTree::group(Delimiter::None, std::move(attr.bracket.stream));
    attr.bracket.stream = {std::move(content)};
  }
  return attrs;
}

TEST(Message, ForwardedAttributesReadAsWritten) {
  auto flags = AttrsHelper(
      forwarded(attributes("#[ignore_extra_doc_attributes] #[prefix_enum_doc_attributes]")));
  EXPECT_TRUE(flags.ignore_extra_doc_attributes);
  EXPECT_TRUE(flags.prefix_enum_doc_attributes);

  auto docs = forwarded(attributes("/// the disk is full\n/// more"));
  // The same two comments panic without the flag and give the first one with it, so the flag must
  // have been found inside its invisible group.
  EXPECT_EQ(panic_message([&] { (void)AttrsHelper().display(docs); }), kMultiLine);
  auto doc = flags.display(docs);
  ASSERT_TRUE(doc.ok() && doc->has_value());
  EXPECT_EQ(value_of(*doc), "the disk is full");
  // One index more than for an attribute written in place: stream[0] is the invisible group, and
  // its token 2 is the literal.
  EXPECT_EQ((*doc)->format_literal.span, docs[0].bracket.stream[0].stream[2].span);

  auto helpers = forwarded(attributes("/// a\n/// b\n#[tessivar(\"x {0}\")]"));
  auto helper = AttrsHelper().display(helpers);
  ASSERT_TRUE(helper.ok() && helper->has_value());
  EXPECT_EQ(value_of(*helper), "x {}");
  EXPECT_EQ(
      panic_message([&] { (void)AttrsHelper().display(forwarded(attributes("#[tessivar]"))); }),
      helper_panic(syntax::messages::expected_arguments_in_parentheses("tessivar")));

  auto enum_attrs = forwarded(attributes("/// E\n#[prefix_enum_doc_attributes]"));
  // The enum's attributes are passed twice, to the constructor for the flags and to the call for
  // the message.
  auto variant =
      AttrsHelper(enum_attrs).display_with_input(enum_attrs, forwarded(attributes("/// V")));
  ASSERT_TRUE(variant.ok() && variant->has_value());
  EXPECT_EQ(value_of((*variant)->enum_message), "E");
  EXPECT_EQ(value_of((*variant)->variant_message), "V");
}

// --- Enum variants ----------------------------------------------------------------------------

std::optional<VariantDisplay> read_variant(std::string_view enum_source,
                                           std::string_view variant_source) {
  auto enum_attrs = attributes(enum_source);
  auto result = AttrsHelper(enum_attrs).display_with_input(enum_attrs, attributes(variant_source));
  EXPECT_TRUE(result.ok());
  return result.ok() ? *result : std::nullopt;
}

std::string variant_panic(std::string_view enum_source, std::string_view variant_source) {
  auto enum_attrs = attributes(enum_source);
  auto variant_attrs = attributes(variant_source);
  return panic_message(
      [&] { (void)AttrsHelper(enum_attrs).display_with_input(enum_attrs, variant_attrs); });
}

TEST(VariantMessage, EnumAttributesAreNotReadWithoutThePrefixFlag) {
  // Read for a message, this enum list would panic on the helper's `1`; a normal result shows that
  // it was left alone.
  auto display = read_variant("/// a\n/// b\n#[tessivar(1)]", "/// V");
  ASSERT_TRUE(display.has_value());
  EXPECT_EQ(value_of(display->variant_message), "V");
  EXPECT_FALSE(display->enum_message.has_value());
}

TEST(VariantMessage, PrefixFlagAddsTheEnumMessage) {
  auto display = read_variant("/// Enum {0}\n#[prefix_enum_doc_attributes]", "/// V");
  ASSERT_TRUE(display.has_value());
  EXPECT_EQ(value_of(display->variant_message), "V");
  EXPECT_EQ(value_of(display->enum_message), "Enum {}");

  // Without a message of its own the variant has no display at all, even though the enum has a
  // message to put before it.
  EXPECT_FALSE(read_variant("/// E\n#[prefix_enum_doc_attributes]", "").has_value());
}

TEST(VariantMessage, PrefixFlagWithoutEnumMessagePanics) {
  // The missing enum message is reported whether or not the variant has one. Doc comments on the
  // enum are read by the usual rules, so two of them give the multi-line panic instead.
  EXPECT_EQ(variant_panic("#[prefix_enum_doc_attributes]", "/// V"), kPrefixWithoutEnumMessage);
  EXPECT_EQ(variant_panic("#[prefix_enum_doc_attributes]", ""), kPrefixWithoutEnumMessage);
  EXPECT_EQ(variant_panic("#[prefix_enum_doc_attributes] /// a\n/// b", "/// V"), kMultiLine);
}

TEST(VariantMessage, FlagsComeFromTheEnumAlone) {
  // The variant carries the flag itself, yet its second doc comment still panics, because flags
  // are taken from the attributes given to the constructor.
  EXPECT_EQ(variant_panic("", "#[ignore_extra_doc_attributes]\n/// a\n/// b"), kMultiLine);
  EXPECT_FALSE(read_variant("/// E", "#[prefix_enum_doc_attributes]\n/// V")->enum_message);

  // The ignore flag on the enum covers both lists: the enum and the variant each have two doc
  // comments, and the first of each is used.
  auto display =
      read_variant("#[ignore_extra_doc_attributes] #[prefix_enum_doc_attributes]\n/// E\n/// more",
                   "/// V\n/// more");
  ASSERT_TRUE(display.has_value());
  EXPECT_EQ(value_of(display->enum_message), "E");
  EXPECT_EQ(value_of(display->variant_message), "V");
}

}  // namespace
}  // namespace tessivar::attr
