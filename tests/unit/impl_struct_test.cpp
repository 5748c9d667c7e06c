#include <gtest/gtest.h>

#include <string>

#include "src/expand.hpp"
#include "tests/unit/support.hpp"

namespace tessivar {
namespace {

using syntax::to_string;

// impl_struct takes the whole item and its struct data separately, both from the same input.
// std::get throws std::bad_variant_access when the item is an enum or a union.
syntax::Result<syntax::TokenStream> implement(const syntax::DeriveInput& input) {
  return expand::impl_struct(input, std::get<syntax::DataStruct>(input.data));
}

struct Case {
  const char* item;
  // Everything before the impl's opening brace, the where clause included.
  const char* head;
  // Statements of the generated method, without the braces around them.
  const char* body;
};

class StructImpl : public testing::TestWithParam<Case> {};

TEST_P(StructImpl, EmitsHeadAndBindingBody) {
  const auto& c = GetParam();
  auto result = implement(test::parse(c.item));
  ASSERT_TRUE(result.ok()) << result.error().message;
  EXPECT_EQ(to_string(*result), test::expected_impl(c.head, c.body)) << c.item;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StructImpl,
    testing::Values(
        Case{"/// Unit value\nstruct Unit;", "impl ::core::fmt::Display for Unit",
             "#[allow(unused_variables)] let _ = self; write!(formatter, \"Unit value\")"},
        Case{"/// {0} and {1}\nstruct Pair(String, String);", "impl ::core::fmt::Display for Pair",
             "#[allow(unused_variables)] let Self(_0, _1) = self; "
             "write!(formatter, \"{} and {}\", _0, _1)"},
        Case{"/// Hello {name}\nstruct Greeting { name: String, count: u32, }",
             "impl ::core::fmt::Display for Greeting",
             "#[allow(unused_variables)] let Self { name, count } = self; "
             "write!(formatter, \"Hello {}\", name)"},
        Case{"/// e\nstruct Empty {}", "impl ::core::fmt::Display for Empty",
             "#[allow(unused_variables)] let Self {} = self; write!(formatter, \"e\")"},
        Case{"/// n\nstruct Nothing();", "impl ::core::fmt::Display for Nothing",
             "#[allow(unused_variables)] let Self() = self; write!(formatter, \"n\")"},
        Case{"/// {10}\nstruct Many(u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, u8);",
             "impl ::core::fmt::Display for Many",
             "#[allow(unused_variables)] let Self(_0, _1, _2, _3, _4, _5, _6, _7, _8, _9, _10) = "
             "self; write!(formatter, \"{}\", _10)"},
        Case{"/// r\nstruct Raw { r#type: u8 }", "impl ::core::fmt::Display for Raw",
             "#[allow(unused_variables)] let Self { r#type } = self; write!(formatter, \"r\")"},
        Case{"/// b\nstruct Buf<'a, T: Clone, const N: usize = 4>(&'a [T; N]);",
             "impl<'a, T: Clone, const N: usize> ::core::fmt::Display for Buf<'a, T, N>",
             "#[allow(unused_variables)] let Self(_0) = self; write!(formatter, \"b\")"},
        Case{"/// w\nstruct Wrapper<T = String>(T);",
             "impl<T> ::core::fmt::Display for Wrapper<T> where T: ::core::fmt::Display",
             "#[allow(unused_variables)] let Self(_0) = self; write!(formatter, \"w\")"},
        Case{"/// s\nstruct Shown<T> where T: Debug { value: T }",
             "impl<T> ::core::fmt::Display for Shown<T> where T: Debug",
             "#[allow(unused_variables)] let Self { value } = self; write!(formatter, \"s\")"},
        // Lifetimes declared late still go first, with a comma after the last of them; `T:` with
        // nothing after it prints bare.
        Case{"/// m\nstruct Mixed<T:, const N: usize, 'a: 'b, 'b>(&'a T);",
             "impl<'a: 'b, 'b, T, const N: usize, > ::core::fmt::Display for Mixed<'a, 'b, T, N, > "
             "where T: ::core::fmt::Display",
             "#[allow(unused_variables)] let Self(_0) = self; write!(formatter, \"m\")"},
        Case{"/// t\nstruct Trail<'a, T: ?Sized,>(&'a T);",
             "impl<'a, T: ?Sized,> ::core::fmt::Display for Trail<'a, T,>",
             "#[allow(unused_variables)] let Self(_0) = self; write!(formatter, \"t\")"},
        // Copied punctuation before a token it did not meet in the input ends `Alone`: the
        // `>` of a bound before the dropped default, the item's `>` before `::core` and `{`.
        Case{"/// i\nstruct Into8<T: Into<u8>= u8>(T);",
             "impl<T: Into<u8> > ::core::fmt::Display for Into8<T>",
             "#[allow(unused_variables)] let Self(_0) = self; write!(formatter, \"i\")"},
        Case{"/// u\nstruct Unit<T: Copy>;", "impl<T: Copy> ::core::fmt::Display for Unit<T>",
             "#[allow(unused_variables)] let _ = self; write!(formatter, \"u\")"}));

// Without a doc comment there is no message, and the result is a successful empty stream, not an
// error. Other attributes, such as derive, do not count as a message.
TEST(StructImpl, NoMessageGivesNothing) {
  for (auto item : {"struct Plain;", "#[derive(Debug)] pub struct Plain<T> { value: T }",
                    "#[prefix_enum_doc_attributes] struct Plain(u8);"}) {
    auto result = implement(test::parse(item));
    ASSERT_TRUE(result.ok()) << item;
    EXPECT_TRUE(result->empty()) << item;
  }
}

// Head and pattern spans: the item's identifier keeps its own span, the method's `formatter`
// resolves at the mixed site, and the field names bound by the pattern keep their location but
// resolve at the call site.
TEST(StructImpl, HeadAndPatternSpans) {
  // Handles: /// hi@2 (every token of a doc comment shares one) struct@3 G@4 {..}@5 name@6 :@7
  // u8@8 ,@9 count@10
  auto result = implement(test::parse("/// hi\nstruct G { name: u8, count: u8 }"));
  ASSERT_TRUE(result.ok());
  auto printed = test::dump(*result);
  // Handle 0 is the call site and 1 the mixed site. A `c` after a handle marks a location that
  // resolves at the call site, so `name`, handle 6 in the source, prints as `name@6c`. Only a
  // prefix is compared, so the arguments of `write!` are not checked here.
  EXPECT_TRUE(printed.starts_with(
      "impl@0 :~@0 :@0 core@0 :~@0 :@0 fmt@0 :~@0 :@0 Display@0 for@0 G@4 {fn@0 fmt@0 (&@0 "
      "self@0 ,@0 formatter@1 :@0 &@0 mut@0 :~@0 :@0 core@0 :~@0 :@0 fmt@0 :~@0 :@0 Formatter@0)@0 "
      "-~@0 >@0 :~@0 :@0 core@0 :~@0 :@0 fmt@0 :~@0 :@0 Result@0 {#@0 [allow@0 "
      "(unused_variables@0)@0]@0 let@0 Self@0 {name@6c ,@0 count@10c}@0 =@0 self@0 ;@0 write@0"))
      << printed;
}

}  // namespace
}  // namespace tessivar
