#include <gtest/gtest.h>

#include "src/expand.hpp"
#include "syntax/print.hpp"
#include "tests/unit/support.hpp"

namespace tessivar {
namespace {

using syntax::to_string;

// Parses the item, passes its generics and its own where clause to the generator, and prints the
// result.
std::string where_clause_of(std::string_view item) {
  auto input = test::parse(item);
  auto where_clause = expand::generate_where_clause(input.generics, input.generics.where_clause);
  return to_string(syntax::to_tokens(where_clause));
}

// An item and the where clause expected for it, both as Rust source.
struct Case {
  const char* item;
  const char* where_clause;
};

class WhereClause : public testing::TestWithParam<Case> {};

TEST_P(WhereClause, PrintsTheBoundsTheImplementationNeeds) {
  // The expected text is lexed and printed too, so both sides get their spacing from the same
  // printer.
  EXPECT_EQ(where_clause_of(GetParam().item), test::as_printed(GetParam().where_clause))
      << GetParam().item;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhereClause,
    testing::Values(
        Case{"struct S<T> {}", "where T: ::core::fmt::Display"}, Case{"struct S<T: Debug> {}", ""},
        Case{"struct S<T: ?Sized> {}", ""},
        Case{"struct S<T = String> {}", "where T: ::core::fmt::Display"},
        Case{"struct S<'a, T: 'a> {}", "where T: ::core::fmt::Display"},
        Case{"struct S<'a, T> where T: 'a {}", "where T: 'a + ::core::fmt::Display"},
        Case{"struct S<'a, T> where T: 'a + {}", "where T: 'a + ::core::fmt::Display"},
        Case{"struct S<T> where T: {}", "where T: ::core::fmt::Display"},
        Case{"struct S<'a, 'b, T> where T: 'a, T: 'b {}",
             "where T: 'a + ::core::fmt::Display, T: 'b"},
        Case{"struct S<'a, 'b, T> where 'a: 'b, T: 'a {}",
             "where 'a: 'b, T: 'a + ::core::fmt::Display"},
        Case{"struct S<T> where T: Debug {}", "where T: Debug"},
        Case{"struct S<T> where T: Debug, {}", "where T: Debug,"},
        Case{"struct S<T> where for<'a> T: Fn(&'a str) {}", "where for<'a> T: Fn(&'a str)"},
        Case{"struct S<T> where Vec<T>: Debug {}", "where Vec<T>: Debug, T: ::core::fmt::Display"},
        Case{"struct S<T, U> where Option<T>: Clone, U: Clone {}",
             "where Option<T>: Clone, U: Clone, T: ::core::fmt::Display"},
        Case{"struct S<T, U> {}", "where T: ::core::fmt::Display, U: ::core::fmt::Display"},
        Case{"struct S<T, U> where T: Clone, {}", "where T: Clone, U: ::core::fmt::Display"},
        Case{"struct S<'a, const N: usize> {}", ""},
        Case{"struct S<'a, const N: usize> where [u8; N]: Copy {}", "where [u8; N]: Copy"},
        Case{"struct S;", ""}, Case{"struct S<T> where {}", "where T: ::core::fmt::Display"},
        Case{"struct S<T: Debug> where {}", ""},
        // Only a predicate on exactly the parameter's name constrains it.
        Case{"struct S<'a, T> where T::Item: 'a, <T as Tr>::N: 'a, &'a T: 'a, ::T: 'a, "
             "Self: Sized {}",
             "where T::Item: 'a, <T as Tr>::N: 'a, &'a T: 'a, ::T: 'a, Self: Sized, "
             "T: ::core::fmt::Display"},
        Case{"struct S<T> where T::Item: Clone {}",
             "where T::Item: Clone, T: ::core::fmt::Display"},
        // A repeated name keeps one entry, with the later declaration's bounds.
        Case{"struct S<T: Clone, T> {}", "where T: ::core::fmt::Display"},
        Case{"struct S<T, T: Clone> {}", ""},
        Case{"enum E<T, U: Debug> {}", "where T: ::core::fmt::Display"},
        // Punctuation right after the seam: the copied `:` or `+` was `Joint` and must not join
        // the added `::core`; a copied `>` before the added `,` cannot join it.
        Case{"struct S<T>(T) where T:;", "where T: ::core::fmt::Display"},
        Case{"struct S<T, U>(T, U) where T:, U: Clone;", "where T: ::core::fmt::Display, U: Clone"},
        Case{"struct S<'a, T>(&'a T) where T: 'a +;", "where T: 'a + ::core::fmt::Display"},
        Case{"struct S<T, U>(T, U) where U: From<T>;",
             "where U: From<T>, T: ::core::fmt::Display"}));

// The added tokens carry exact spacing and spans: the parameter's own span, the `::` split into a
// call-site `:` and a mixed-site `:`, and separators at the call site.
TEST(WhereClauseTokens, AddedPredicateAndBoundHaveExactSpansAndSpacing) {
  // Handles count up from 2 in source order: struct@2 S@3 <@4 T@5 ,@6 U@7 >@8 where@9 ...
  auto input = test::parse("struct S<T, U> where T: Clone {}");
  // T already has Clone, so only U gets a predicate. Its name keeps handle 7 from the parameter
  // list, not a handle from the where clause, and the added comma has handle 0.
  auto where_clause = expand::generate_where_clause(input.generics, input.generics.where_clause);
  EXPECT_EQ(test::dump(syntax::to_tokens(where_clause)),
            "where@9 T@10 :@11 Clone@12 ,@0 U@7 :@0 :~@0 :@1 core@0 :~@0 :@1 fmt@0 :~@0 :@1 "
            "Display@0");

  // A lifetime takes two handles, one for the quote and one for the name, so the bound in the
  // where clause is 13 and 14. The new bound follows it after a plus at handle 0.
  auto joined = test::parse("struct S<'a, T> where T: 'a {}");
  auto with_bound = expand::generate_where_clause(joined.generics, joined.generics.where_clause);
  EXPECT_TRUE(test::dump(syntax::to_tokens(with_bound))
                  .ends_with("'~@13 a@14 +@0 :~@0 :@1 core@0 :~@0 :@1 fmt@0 :~@0 :@1 Display@0"))
      << test::dump(syntax::to_tokens(with_bound));
}

// A bound added to an empty list leaves the predicate's `:` where it was, but `Alone`.
TEST(WhereClauseTokens, ColonBeforeAnAddedBoundIsAlone) {
  // struct@2 S@3 <@4 T@5 >@6 (T)@7 where@9 T@10 :@11 ;@12
  auto input = test::parse("struct S<T>(T) where T:;");
  auto where_clause = expand::generate_where_clause(input.generics, input.generics.where_clause);
  EXPECT_EQ(test::dump(syntax::to_tokens(where_clause)),
            "where@9 T@10 :@11 :~@0 :@1 core@0 :~@0 :@1 fmt@0 :~@0 :@1 Display@0");
}

// The bounded type `$t` of a predicate arrives in an invisible group and still names the
// parameter, which then takes the bound: `where $t:` with `$t` = `T`.
TEST(WhereClauseTokens, FragmentForTheParameterTakesTheBound) {
  auto where_clause_of_fragment = [](std::string_view item) {
    auto input = test::parse(item);
    auto& predicate =
        std::get<syntax::TypePredicate>(input.generics.where_clause->predicates.pairs[0].value);
    auto& bounded = predicate.bounded_type.tokens;
    bounded = {syntax::TokenTree::group(syntax::Delimiter::None, std::move(bounded))};
    return test::dump(syntax::to_tokens(
        expand::generate_where_clause(input.generics, input.generics.where_clause)));
  };
  // struct@2 S@3 <@4 T@5 >@6 (T)@7 where@9 T@10 :@11 ...
  EXPECT_EQ(where_clause_of_fragment("struct S<T>(T) where T: Clone;"),
            "where@9 <none>(T@10)@0 :@11 Clone@12");
  EXPECT_EQ(where_clause_of_fragment("struct S<T>(T) where T:;"),
            "where@9 <none>(T@10)@0 :@11 :~@0 :@1 core@0 :~@0 :@1 fmt@0 :~@0 :@1 Display@0");
}

// The where token exists from the start, but a clause without predicates prints no tokens at all,
// not even that keyword.
TEST(WhereClauseTokens, NewClauseHasCallSiteWhereAndNoPredicates) {
  auto where_clause = expand::new_empty_where_clause();
  EXPECT_EQ(test::dump({where_clause.where_token}), "where@0");
  EXPECT_TRUE(where_clause.predicates.empty());
  EXPECT_TRUE(syntax::to_tokens(where_clause).empty());
}

TEST(JoinPaths, RefusesAnEmptyPath) {
  // FAIL is reached only if join_paths returns normally. The message is compared in full, so a
  // Panic with other wording also fails the test.
  try {
    expand::join_paths({});
    FAIL() << "no panic";
  } catch (const syntax::Panic& panic) {
    EXPECT_STREQ(panic.what(), "assertion failed: !name_segments.is_empty()");
  }
}

}  // namespace
}  // namespace tessivar
