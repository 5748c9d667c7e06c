#include <gtest/gtest.h>

#include "src/expand.hpp"
#include "syntax/parse.hpp"
#include "tests/unit/support.hpp"

namespace tessivar {
namespace {

constexpr const char* kWrapperBeforeBlock =
    "#@0 [allow@0 (non_upper_case_globals@0 ,@0 unused_attributes@0 ,@0 "
    "unused_qualifications@0 ,@0 deprecated@0)@0]@0 const@0 _@0 :@0 ()@0 =@0";

TEST(Derive, StructWithoutMessageGivesAnEmptyWrapper) {
  auto result = expand::derive(test::parse("struct Plain { a: u8 }"));
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(test::dump(*result), std::string(kWrapperBeforeBlock) + " {}@0 ;@0");
}

TEST(Derive, WrapperHoldsExactlyTheGeneratorsTokens) {
  for (auto item : {"/// Hi {0}\nstruct S(u8);", "enum E { /// a\nA, /// b\nB(u8) }"}) {
    auto input = test::parse(item);
    auto result = expand::derive(input);
    ASSERT_TRUE(result.ok()) << item;
    auto generated = std::holds_alternative<syntax::DataStruct>(input.data)
                         ? expand::impl_struct(input, std::get<syntax::DataStruct>(input.data))
                         : expand::impl_enum(input, std::get<syntax::DataEnum>(input.data));
    ASSERT_TRUE(generated.ok());
    ASSERT_EQ(result->size(), 9u);
    EXPECT_EQ((*result)[7], syntax::TokenTree::group(syntax::Delimiter::Brace, *generated));
    // With the block taken out, the prefix plus `;` pins the other eight trees, whatever the
    // generator wrote.
    result->erase(result->begin() + 7);
    EXPECT_EQ(test::dump(*result), std::string(kWrapperBeforeBlock) + " ;@0");
  }
}

TEST(Derive, GeneratorErrorPassesUnchanged) {
  auto input = test::parse("enum E { A }");
  auto result = expand::derive(input);
  ASSERT_FALSE(result.ok());
  // Variant `A` has no doc comment, so the generator fails, and derive must return the same
  // message and spans.
  auto direct = expand::impl_enum(input, std::get<syntax::DataEnum>(input.data));
  ASSERT_FALSE(direct.ok());
  EXPECT_EQ(result.error(), direct.error());
}

// A union is refused before any attribute is read, over the whole item: from its first token
// (an attribute's `#`, the visibility, or `union`) to the brace group of its fields.
TEST(Derive, UnionIsRefusedOverTheWholeItem) {
  for (auto item : {
           "/// doc\nunion U { a: u8 }",
           "/// one\n/// two\n#[prefix_enum_doc_attributes]\nunion U { a: u8 }",
           "#[tessivar(1)] union U { a: u8 }",
           "pub(crate) union U<T: Copy> where T: Clone { a: T }",
           "union U { a: u8, b: u16 }",
       }) {
    auto tokens = test::tokens(item);
    auto input = syntax::parse_derive_input(tokens);
    ASSERT_TRUE(input.ok()) << item;
    auto result = expand::derive(*input);
    ASSERT_FALSE(result.ok()) << item;
    // In `union U { a: u8, b: u16 }` the handles are union@2, U@3 and the brace group @4, so the
    // error runs from 2 to 4.
    EXPECT_EQ(result.error(), (syntax::SpannedError{"Unions are not supported", tokens.front().span,
                                                    tokens.back().span}))
        << item;
  }
}

// An empty `$v:vis` arrives as an empty invisible group, with the span of `$v` in the macro body.
// The error over the item still starts at its first attribute or, without one, at the keyword.
TEST(Derive, ItemErrorsPassOverAnEmptyVisibility) {
  struct Case {
    const char* item;
    const char* message;
  };
  for (const Case& c : {Case{"union U { a: u8 }", "Unions are not supported"},
                        Case{"/// doc\nunion U { a: u8 }", "Unions are not supported"},
                        Case{"enum E { A }", "Missing doc comments"},
                        Case{"#[allow(dead_code)] enum E { A }", "Missing doc comments"}}) {
    auto tokens = test::tokens(c.item);
    auto expected = syntax::SpannedError{c.message, tokens.front().span, tokens.back().span};
    auto keyword = tokens.end() - 3;  // `union U {..}`, `enum E {..}`
    tokens.insert(keyword, syntax::TokenTree::group(syntax::Delimiter::None, {}, syntax::Span(90)));
    auto input = syntax::parse_derive_input(tokens);
    ASSERT_TRUE(input.ok()) << c.item;
    ASSERT_EQ(input->vis.size(), 1u) << c.item;
    auto result = expand::derive(*input);
    ASSERT_FALSE(result.ok()) << c.item;
    EXPECT_EQ(result.error(), expected) << c.item;
  }
}

}  // namespace
}  // namespace tessivar
