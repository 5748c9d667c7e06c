#include <gtest/gtest.h>

#include "syntax/error.hpp"
#include "syntax/print.hpp"
#include "tests/unit/support.hpp"

namespace tessivar::syntax {
namespace {

using test::dump;
using test::parse;
using test::tokens;

// The spans an error over a whole item gets: its first and its last printed token tree.
TEST(Print, ItemErrorSpans) {
  struct Case {
    const char* source;
    std::uint32_t start;
    std::uint32_t end;
  };
  // Handles count from 2 in source order, a group's before its contents'; the tokens of a doc
  // comment share one.
  for (const Case& c : {
           Case{"/// Doc.\npub union U { a: u8 }", 2, 6},  // # [..] pub union U {..}
           Case{"pub(crate) union U { a: u8 }", 2, 7},     // pub (..) union U {..}
           Case{"union U<T> where T: X { a: T }", 2, 11},
           Case{"struct S<T>(T) where T: X;", 2, 13},
           Case{"struct S;", 2, 4},
       }) {
    auto error = error_over(to_tokens(parse(c.source)), "m");
    EXPECT_EQ(error.start.handle(), c.start) << c.source;
    EXPECT_EQ(error.end.handle(), c.end) << c.source;
  }
}

TEST(Print, VariantsPrintWithFieldsAndDiscriminant) {
  auto item = parse("enum E { #[a] A(u8) = 1, B { x: u8 }, C }");
  const auto& variants = std::get<DataEnum>(item.data).variants.pairs;
  EXPECT_EQ(dump(to_tokens(variants[0].value)), "#@5 [a@7]@6 A@8 (u8@10)@9 =@11 1@12");
  EXPECT_EQ(dump(to_tokens(variants[1].value)), "B@14 {x@16 :@17 u8@18}@15");
  EXPECT_EQ(dump(to_tokens(variants[2].value)), "C@20");
}

TEST(Print, GenericsWithoutWhereClause) {
  auto item = parse("struct S<'a, T: X + 'a, const N: u8 = 1,> where T: Y { t: &'a T }");
  EXPECT_EQ(to_string(to_tokens(item.generics)),
            to_string(tokens("<'a, T: X + 'a, const N: u8 = 1,>")));
  EXPECT_TRUE(to_tokens(Generics{}).empty());
}

TEST(Print, WhereClause) {
  auto item = parse("struct S<T> where T: X + Y, 'a: 'b, { t: T }");
  const WhereClause& clause = *item.generics.where_clause;
  EXPECT_EQ(to_string(to_tokens(clause)), to_string(tokens("where T: X + Y, 'a: 'b,")));
  EXPECT_EQ(to_string(to_tokens(clause.predicates.pairs[0].value)), to_string(tokens("T: X + Y")));
  const auto& typed = std::get<TypePredicate>(clause.predicates.pairs[0].value);
  EXPECT_EQ(to_string(to_tokens(typed.bounds)), to_string(tokens("X + Y")));

  // With no predicates the clause prints nothing, where it was written or not.
  EXPECT_TRUE(to_tokens(*parse("struct S<T> where { t: T }").generics.where_clause).empty());
  EXPECT_TRUE(to_tokens(WhereClause{TokenTree::ident("where"), {}}).empty());
}

// Nodes built by hand (as the generator builds a where clause) print from their parts.
TEST(Print, BuiltNodes) {
  WhereClause clause{TokenTree::ident("where", Span(7)), {}};
  TypePredicate predicate{{}, Type{{TokenTree::ident("T", Span(8))}}, TokenTree::punct(':'), {}};
  predicate.bounds.push_value(Bound{Bound::Kind::Trait, tokens("Display")});
  clause.predicates.push_value(std::move(predicate));
  clause.predicates.push_punct(TokenTree::punct(','));
  EXPECT_EQ(dump(to_tokens(clause)), "where@7 T@8 :@0 Display@2 ,@0");

  Fields fields{Fields::Kind::Unnamed, GroupHead{Delimiter::Parenthesis, Span(9)}, {}};
  EXPECT_EQ(dump(to_tokens(fields)), "()@9");
  EXPECT_TRUE(to_tokens(Fields{}).empty());
}

}  // namespace
}  // namespace tessivar::syntax
