/*
 * Checks the Display implementation generated for enums. Items are parsed from source text and
 * passed to impl_enum, and the result is compared as printed text or as a dump with spans. The
 * outcome is decided in steps: an enum without variants is answered at once, then messages are
 * read and may panic, then missing messages are returned as errors. An enum that gets through all
 * of this has one match arm per variant.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "src/expand.hpp"
#include "src/messages.hpp"
#include "tests/unit/support.hpp"

namespace tessivar {
namespace {

using syntax::to_string;

syntax::Result<syntax::TokenStream> implement(const syntax::DeriveInput& input) {
  // std::get throws std::bad_variant_access unless the item is an enum, so callers must pass one.
  return expand::impl_enum(input, std::get<syntax::DataEnum>(input.data));
}

struct ArmsCase {
  const char* item;
  const char* head;
  const char* arms;
};

class EnumArms : public testing::TestWithParam<ArmsCase> {};

TEST_P(EnumArms, MatchesEveryVariantThroughSelf) {
  const auto& c = GetParam();
  auto result = implement(test::parse(c.item));
  ASSERT_TRUE(result.ok()) << result.error().message;
  // An arm binds all fields of its variant, printed or not, hence the allow attribute: {2} on
  // V(u8, u8, u8) leaves _0 and _1 unused.
  EXPECT_EQ(to_string(*result),
            test::expected_impl(
                c.head, std::string("#[allow(unused_variables)] match self { ") + c.arms + " }"))
      << c.item;
}

constexpr const char* kHead = "impl ::core::fmt::Display for E";

// Patterns keep the shape of the declaration: A {}, B() and C are matched in their own forms, and
// a discriminant such as = 3 is dropped. Tuple fields are bound by position as _0, _1 and so on,
// named fields by name with any r# kept. With the prefix attribute the enum's message and a
// separator are written first, each followed by ? so that a failed write ends the method.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnumArms,
    testing::Values(
        ArmsCase{"enum E { /// Ready\nReady }", kHead,
                 "Self::Ready => { write!(formatter, \"Ready\") },"},
        ArmsCase{"enum E { /// r\nReady = 3, }", kHead,
                 "Self::Ready => { write!(formatter, \"r\") },"},
        ArmsCase{"enum E { /// {from} to {to}\nMove { from: u8, to: u8, } }", kHead,
                 "Self::Move { from, to } => { write!(formatter, \"{} to {}\", from, to) },"},
        ArmsCase{"enum E { /// {2}\nV(u8, u8, u8) }", kHead,
                 "Self::V(_0, _1, _2) => { write!(formatter, \"{}\", _2) },"},
        ArmsCase{"enum E { /// a\nA {}, /// b\nB(), /// c\nC }", kHead,
                 "Self::A {} => { write!(formatter, \"a\") }, "
                 "Self::B() => { write!(formatter, \"b\") }, "
                 "Self::C => { write!(formatter, \"c\") },"},
        ArmsCase{"enum E { /// t\nr#type { r#in: u8 } }", kHead,
                 "Self::r#type { r#in } => { write!(formatter, \"t\") },"},
        ArmsCase{"enum E<T> { /// {0}\nV(T) }",
                 "impl<T> ::core::fmt::Display for E<T> where T: ::core::fmt::Display",
                 "Self::V(_0) => { write!(formatter, \"{}\", _0) },"},
        ArmsCase{"/// disk\n#[prefix_enum_doc_attributes]\nenum E { /// slot {0}\nSlot(u8) }",
                 kHead,
                 // The `?` and `;` of the writer are each `Alone`.
                 "Self::Slot(_0) => { write!(formatter, \"disk\")? ; write!(formatter, \": \")? ; "
                 "write!(formatter, \"slot {}\", _0) },"}));

TEST(EnumImpl, EmptyEnumIsUnreachableWhateverItsAttributes) {
  auto expected = test::expected_impl(
      kHead, "unreachable!(\"empty enums cannot be instantiated and thus cannot be printed\")");
  // On an enum with variants, the prefix attribute without an enum message panics. Here it must
  // not, so the check for an empty enum has to come before messages are read.
  for (auto item : {"enum E {}", "/// one\n/// two\nenum E {}",
                    "#[prefix_enum_doc_attributes] enum E {}", "#[tessivar(1)] enum E {}"}) {
    auto result = implement(test::parse(item));
    ASSERT_TRUE(result.ok()) << item;
    EXPECT_EQ(to_string(*result), expected) << item;
    EXPECT_TRUE(test::dump(*result).ends_with(
        "{unreachable@0 !@0 (\"empty enums cannot be instantiated and thus cannot be "
        "printed\"@0)@0}@0}@0"))
        << item;
  }
}

// The variant's identifier keeps its span; bound field names keep their location but resolve at
// the call site; the arm's own tokens are call-site.
TEST(EnumImpl, ArmSpans) {
  // enum@2 E@3 {..}@4 /// m@5 V@6 {..}@7 a@8 ...
  auto result = implement(test::parse("enum E { /// m\nV { a: u8 } }"));
  ASSERT_TRUE(result.ok());
  // The braces around a are @0 and not @7, since the pattern is built anew and takes just the
  // names from the input.
  EXPECT_NE(test::dump(*result).find("match@0 self@0 {Self@0 :~@0 :@0 V@6 {a@8c}@0 =~@0 >@0 "
                                     "{write@0"),
            std::string::npos)
      << test::dump(*result);
}

struct ErrorCase {
  const char* item;
  const char* message;
  // Handles of the first and last token tree of the reported node, attributes included. For
  // #[allow(dead_code)] Code = 7 the # is 8 and the 7 is 15. A group at the end counts by its own
  // handle, so Pair(i32, i32) ends at 9, its parenthesis.
  std::uint32_t start;
  std::uint32_t end;
};

class EnumErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(EnumErrors, ReportsTheMissingMessageOverItsNode) {
  const auto& c = GetParam();
  auto result = implement(test::parse(c.item));
  ASSERT_FALSE(result.ok()) << c.item;
  // The wording depends on the case: the singular message covers one variant when another has a
  // message, the plural covers the whole item when no variant has one.
  EXPECT_EQ(result.error(),
            (syntax::SpannedError{c.message, syntax::Span(c.start), syntax::Span(c.end)}))
      << c.item << "\n  got " << result.error().message << " " << result.error().start.handle()
      << ".." << result.error().end.handle();
}

// Handles count up from 2 in source order; a group's handle comes before its content, and every
// token of a doc comment shares the comment's handle. So `enum E { /// a\nA, ...` is
// enum@2 E@3 {..}@4 /// a@5 A@6 ,@7 and the second variant starts at 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnumErrors,
    testing::Values(
        ErrorCase{"enum E { /// a\nA, Idle }", "missing doc comment", 8, 8},
        ErrorCase{"enum E { /// a\nA, #[allow(dead_code)] Code = 7 }", "missing doc comment", 8,
                  15},
        ErrorCase{"enum E { /// a\nA, Pair(i32, i32), Other }", "missing doc comment", 8, 9},
        ErrorCase{"enum E { /// a\nA, Named { x: u8 }, Other }", "missing doc comment", 8, 9},
        // enum@2 ... {..}@4
        ErrorCase{"enum E { A, B }", "Missing doc comments", 2, 4},
        // /// doc@2 #@3 [..]@4 prefix_enum_doc_attributes@5 enum@6 E@7 {..}@8
        ErrorCase{"/// doc\n#[prefix_enum_doc_attributes]\nenum E { A }", "Missing doc comments", 2,
                  8},
        // pub@2 (..)@3 crate@4 enum@5 E@6 {..}@7
        ErrorCase{"pub(crate) enum E { #[allow(dead_code)] A }", "Missing doc comments", 2, 7}));

// Every variant's message is read before either missing-message check.
TEST(EnumImpl, MessagePanicsComeBeforeMissingMessageErrors) {
  // In the first item A has no message, which would be an error by itself, but the two lines on B
  // panic first. The second item has no messages at all, and the prefix attribute panics before
  // that is reported.
  struct {
    const char* item;
    std::string_view panic;
  } cases[] = {
      {"enum E { A, /// one\n/// two\nB }", messages::kMultiLine},
      {"#[prefix_enum_doc_attributes] enum E { A, B }", messages::kPrefixWithoutEnumMessage},
  };
  for (const auto& c : cases) {
    // Parsed outside the try, so that a Panic from parsing cannot pass for the expected one.
    auto input = test::parse(c.item);
    try {
      implement(input);
      ADD_FAILURE() << "no panic for " << c.item;
    } catch (const syntax::Panic& panic) {
      EXPECT_EQ(panic.what(), c.panic) << c.item;
    }
  }
}

}  // namespace
}  // namespace tessivar
