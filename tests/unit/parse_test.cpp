/*
 * Exercises parse_derive_input on structs, enums and unions: by printing the parsed item back, by
 * looking at single parts of the tree, by nesting input very deep, and by checking the message and
 * spans of errors. Source text goes through the tokens helper, which numbers spans from 2, so the
 * indexes and handles written in the tests follow from that text and must change with it. The
 * tests for macro fragments lex an ordinary item first and then replace chosen tokens with
 * invisible groups, since such groups have no spelling in source.
 */
#include <gtest/gtest.h>

#include <string>

#include "syntax/parse.hpp"
#include "syntax/print.hpp"
#include "tests/unit/support.hpp"

namespace tessivar::syntax {
namespace {

using test::dump;
using test::tokens;

// Printing a parsed item gives back exactly its input tokens, spans and spacing included.
class RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, PrintsInputBack) {
  TokenStream input = tokens(GetParam());
  auto parsed = parse_derive_input(input);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  // Comparing dumps first makes a mismatch readable in the test output, with each token's handle
  // beside it; the next check compares the trees themselves.
  EXPECT_EQ(dump(to_tokens(*parsed)), dump(input));
  EXPECT_TRUE(to_tokens(*parsed) == input);
}

// Each string is a test of its own and must hold exactly one item, because tokens left after the
// item are an error. Many rows turn on where a comma or `>` belongs: the `>` of `->` must not
// close an angle bracket, the `>>` in `Vec<Vec<u8>>` closes two, and `A = 1 < 2, B = 3 > 2` is two
// variants and not one list of generic arguments.
INSTANTIATE_TEST_SUITE_P(
    Items, RoundTrip,
    ::testing::Values(
        // attributes and visibility
        "/// Doc.\n#[derive(X)] #[a::b(c = 1)] pub struct S;", "pub(crate) struct S;",
        "pub(self) struct S;", "pub(super) struct S;", "pub(in some::path) struct S;",
        "crate struct S;", "pub union U { a: u8 }",
        // struct bodies
        "struct S { a: u8, pub b: Vec<Vec<u8>>, }", "struct S(u8, pub (u8, u8), crate::T);",
        "struct S(pub(crate) u8, crate ::T);", "struct S {}", "struct S();",
        "struct S { #[serde(x)] pub(in a::b) f: &'a mut [T; N] }",
        // types
        "struct S { a: Box<dyn Fn(u8) -> Vec<u8> + Send>, b: <T as Trait>::Assoc }",
        "struct S(*const T, *mut T, fn(u8) -> u8, impl Trait, !, _, (), (u8,));",
        "struct S(Foo<{ N + 1 }>, for<'a> fn(&'a u8), ty!(a, b), unsafe fn(), unsafe extern \"C\" "
        "fn());",
        "struct S { a: Foo<-1>, b: [u8; { 1, 2 }.len()], c: Option<fn() -> Result<(), ()>> }",
        // generics
        "struct S<'a: 'b + 'c, 'b, 'c,>(&'a &'b &'c u8);",
        "struct S<T: Bound + 'a + ?Sized, U = Vec<u8>, V: Clone = String>(T, U, V);",
        "struct S<const N: usize = 4, const M: i32 = -1, const K: u8 = { 1 + 2 }, const P: u8 = "
        "a::B>;",
        "struct S<#[cfg(x)] T, #[a] 'a, #[b] const N: u8>;",
        "struct S<T: for<'a> Fn(&'a u8) -> bool, U: (Trait), V: ~const Tr + const Tr>;",
        "struct S<T: async Fn(), U: ?for<'a> Trait<'a>, V: use<'a, T>, W:, X: A +>;",
        "struct S<T: Iterator<Item = Vec<u8>>, F: Fn() -> u8>;",
        // where clauses
        "struct S<T> where T: X { a: T }", "struct S<T>(T) where T: X;", "struct S<T> where T: X;",
        "struct S<T> where T: X, { a: T }",
        "struct S<'a, T> where 'a: 'static + 'a, for<'b> T: Fn(&'b u8), T::Assoc: Clone, <T as "
        "X>::Y: Z<W>, Vec<T>: Into<Vec<u8>>, [u8; N]: Sized { a: T }",
        "struct S<T> where T:, T: A +, (T, u8): B { a: T }", "struct S<T> where { a: T }",
        "struct S<T> where;", "struct S<T>(T) where;",
        // newer field syntax
        "struct S { unsafe a: u8, b: u8 = 1, mut(crate) c: u8, pub unsafe d: u8 = 2 + 3, }",
        "struct S(unsafe u8, mut(self) u8);",
        // enums
        "enum E {}", "enum E { A, B(u8), C { a: u8 }, }",
        "enum E<T> where T: X { #[a] A = 1, pub B = 2 + 3, C = f::<A, B>(), D = |a, b| a + b, E, }",
        "enum E { A = 1 < 2, B = 3 > 2, C = <u8 as X<A, B>>::Y, D = move || 1, E = (1, 2).0 }",
        "enum E { A = if a { 1 } else { 2 }, B = f::<fn() -> u8, u8>(), C }",
        "pub(crate) enum Error { Io(std::io::Error), Parse { line: usize, col: usize }, }",
        // unions
        "union U<T: Copy> where T: Clone { a: T, b: u8 }", "struct union { a: u8 }",
        "enum E { union, B }",
        // types inside expressions: after `as` and after a closure's `->`
        "enum E { A = 1 as Foo<u8, u8>, B = x as <T as Tr<A, B>>::C, C = x as u8 <= 2, D }",
        "struct S { a: u8 = x as Foo<u8, u8>, b: F = |x| -> Foo<A, B> { x }, c: u8 }",
        "enum E { A = for<'a, 'b> |x: &'a u8| -> &'b u8 { x }, B }",
        // a macro call as a type in a where clause; `!` after `->` is the never type
        "struct S<T> where m!{}: Copy, T: Fn() -> ! { a: T }", "enum E<T> where m!{}: X { A }",
        // newer bound and binder syntax
        "struct S<T: [const] Tr, U: const async Fn(), V: !Send, W: Tr<Assoc: Copy, f(..): Send>>;",
        "struct S<'r#fn, T>(&'r#fn T) where for<U> U: X, #[cfg(a)] T: X;",
        "struct S(dyn for<'a> Fn(&'a u8), impl for<'a> Tr<'a> + use<'a, T>);",
        "struct S { a: unsafe<'a> &'a u8, pub(crate) unsafe b: u8 = 1 }"));

// An item whose name, visibility, type and discriminant come from `macro_rules!` fragments,
// each in an invisible group, still parses, and prints back.
TEST(Parse, LooksThroughInvisibleGroups) {
  // Wraps a stream in a group without visible delimiters, with a span of its own, so that printing
  // shows whether the group was kept.
  auto none = [](TokenStream inner, std::uint32_t span) {
    return TokenTree::group(Delimiter::None, std::move(inner), Span(span));
  };
  TokenStream input = tokens("struct S(u8);");
  // Token 2 is the parenthesis group, after `struct` and `S`. Its `u8` gives way to two fragments,
  // a visibility and a type, as a macro would pass them.
  input[2].stream = {none({TokenTree::ident("pub", Span(90))}, 91), none(tokens("Vec<u8>"), 92)};
  auto parsed = parse_derive_input(input);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  const auto& fields = std::get<DataStruct>(parsed->data).fields;
  ASSERT_EQ(fields.fields.size(), 1u);
  // The group is kept whole as the visibility's one token. The type likewise counts one token, not
  // the four of `Vec<u8>` inside the group.
  EXPECT_EQ(fields.fields.pairs[0].value.vis.size(), 1u);
  EXPECT_EQ(fields.fields.pairs[0].value.ty.tokens.size(), 1u);
  EXPECT_TRUE(to_tokens(*parsed) == input);

  TokenStream named = {TokenTree::ident("enum", Span(2)), none({TokenTree::ident("E", Span(3))}, 4),
                       TokenTree::group(Delimiter::Brace, tokens("A = $, B"), Span(5))};
  // In `A = $, B` the `$` is token 2 of the brace group and only holds the place for the fragment.
  // The comma in `1 , 2` lies one level down, so it does not end variant A and the enum still has
  // two variants.
  named[2].stream[2] = none(tokens("1 , 2"), 6);  // a comma inside the fragment
  auto parsed_enum = parse_derive_input(named);
  ASSERT_TRUE(parsed_enum.ok()) << parsed_enum.error().message;
  EXPECT_EQ(parsed_enum->ident.text, "E");
  EXPECT_EQ(std::get<DataEnum>(parsed_enum->data).variants.size(), 2u);
  EXPECT_TRUE(to_tokens(*parsed_enum) == named);
}

// A name handed over inside an invisible group is the identifier alone for the derive; the tree
// keeps the group's span, so the item still prints back as it came (a fuzz finding: `struct`,
// an invisible group holding `pub`, `{}`).
TEST(Parse, NamesInInvisibleGroupsKeepTheirGroup) {
  // Replaces a token by an invisible group around a copy of it. The group's handle is the token's
  // plus 90, so `T@5` ends up inside a group with handle 95 and the two spans cannot be confused
  // in a dump.
  auto wrap = [](TokenTree& token) {
    token = TokenTree::group(Delimiter::None, {token}, Span(90 + token.span.handle()));
  };
  TokenStream finding = {
      TokenTree::ident("struct", Span(2)),
      TokenTree::group(Delimiter::None, {TokenTree::ident("pub", Span(4))}, Span(3)),
      TokenTree::group(Delimiter::Brace, {}, Span(5))};
  // struct@2 S@3 <@4 T@5 ,@6 const@7 N@8 :@9 u8@10 >@11 {@12 a@13 ...
  TokenStream item = tokens("struct S<T, const N: u8> { a: T }");
  // For the top-level tokens up to the brace group the handle is the index plus 2, so indexes 1, 3
  // and 6 are S@3, T@5 and N@8: the item's name, a type parameter and a const parameter.
  for (std::size_t i : {1, 3, 6}) wrap(item[i]);
  wrap(item[10].stream[0]);
  // enum@2 E@3 {@4 V@5 (..)@6
  TokenStream variant = tokens("enum E { V(u8) }");
  wrap(variant[2].stream[0]);
  for (const TokenStream* input : {&finding, &item, &variant}) {
    auto parsed = parse_derive_input(*input);
    ASSERT_TRUE(parsed.ok()) << dump(*input) << ": " << parsed.error().message;
    // The name must be the bare identifier even where the input held a group, while the dump below
    // still needs the group. Both hold only if the tree stores the group's span beside the
    // identifier.
    EXPECT_TRUE(parsed->ident.is_ident()) << dump(*input);
    EXPECT_EQ(dump(to_tokens(*parsed)), dump(*input));
  }
  // The loop has already asserted that this same input parses, so the result is used without
  // another check.
  auto parsed = parse_derive_input(item);
  const auto& params = parsed->generics.params.pairs;
  // The identifiers keep their own handles 5, 8 and 13; the groups around them have 95, 98 and
  // 103.
  EXPECT_EQ(dump({std::get<TypeParam>(params[0].value.kind).ident}), "T@5");
  EXPECT_EQ(dump({std::get<ConstParam>(params[1].value.kind).ident}), "N@8");
  EXPECT_EQ(dump({*std::get<DataStruct>(parsed->data).fields.fields.pairs[0].value.ident}), "a@13");
}

// `$lt:lifetime` arrives as an invisible group holding the lifetime: still a lifetime
// parameter, a lifetime bound (which does not count as a trait bound) and a lifetime predicate.
TEST(Parse, LifetimeFragmentsAreLifetimes) {
  // `L` only holds places: it stands at token 3 as a parameter, at 7 as the bound of `T` and at 11
  // as the subject of the predicate. Changing the text before any of them moves these indexes.
  TokenStream input = tokens("struct S<L, T: L>(T) where L: 'static;");
  auto lifetime = [](std::uint32_t span) {
    TokenStream inner = tokens("'a");
    return TokenTree::group(Delimiter::None, std::move(inner), Span(span));
  };
  input[3] = lifetime(90);
  input[7] = lifetime(91);
  input[11] = lifetime(92);
  auto parsed = parse_derive_input(input);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  const auto& params = parsed->generics.params;
  ASSERT_EQ(params.size(), 2u);
  EXPECT_TRUE(params.pairs[0].value.is_lifetime());
  // A bound filed as a trait here would be the wrong kind, although the group hides the lifetime
  // from a check of the outer token alone.
  EXPECT_EQ(params.pairs[1].value.bounds.pairs[0].value.kind, Bound::Kind::Lifetime);
  const auto& predicate = parsed->generics.where_clause->predicates.pairs[0].value;
  EXPECT_TRUE(std::holds_alternative<LifetimePredicate>(predicate));
  EXPECT_TRUE(to_tokens(*parsed) == input);
}

TEST(Parse, FieldKindsAndCounts) {
  struct Case {
    const char* source;
    Fields::Kind kind;
    std::size_t count;
    bool trailing;
  };
  // `struct S();` and `struct S;` both have no fields and are told apart by kind alone.
  for (const Case& c : {
           Case{"struct S { a: u8, b: u8 }", Fields::Kind::Named, 2, false},
           Case{"struct S { a: u8, }", Fields::Kind::Named, 1, true},
           Case{"struct S(u8, u8, u8,);", Fields::Kind::Unnamed, 3, true},
           Case{"struct S();", Fields::Kind::Unnamed, 0, false},
           Case{"struct S;", Fields::Kind::Unit, 0, false},
       }) {
    auto item = test::parse(c.source);
    // std::get throws if the body is of another kind, so a struct parsed as something else fails
    // the test here.
    const auto& fields = std::get<DataStruct>(item.data).fields;
    EXPECT_EQ(fields.kind, c.kind) << c.source;
    EXPECT_EQ(fields.fields.size(), c.count) << c.source;
    EXPECT_EQ(fields.fields.trailing_punct(), c.trailing) << c.source;
  }
}

TEST(Parse, NamedFieldParts) {
  auto item = test::parse("struct S { #[a] pub unsafe x: Vec<u8> = vec![1, 2], y: u8 }");
  const auto& fields = std::get<DataStruct>(item.data).fields.fields;
  ASSERT_EQ(fields.size(), 2u);
  const Field& x = fields.pairs[0].value;
  EXPECT_EQ(x.attrs.size(), 1u);
  EXPECT_EQ(to_string(x.vis), "pub");
  EXPECT_EQ(to_string(x.modifiers), "unsafe");
  EXPECT_EQ(x.ident->text, "x");
  EXPECT_EQ(to_string(x.ty.tokens), to_string(tokens("Vec<u8>")));
  EXPECT_TRUE(x.eq.has_value());
  // The comma in `vec![1, 2]` is inside the bracket group, so the default value runs on to the
  // comma before `y`.
  EXPECT_EQ(x.default_value.size(), 3u);  // vec ! [..]
  EXPECT_EQ(fields.pairs[1].value.ident->text, "y");
}

TEST(Parse, WhereClausePlacement) {
  struct Case {
    const char* source;
    std::size_t predicates;
    bool trailing;
  };
  for (const Case& c : {
           Case{"struct S<T>(T) where T: X;", 1, false},
           Case{"struct S<T> where T: X;", 1, false},
           Case{"struct S<T> where T: X, U: Y, { a: T }", 2, true},
           Case{"struct S<T> where { a: T }", 0, false},
           Case{"enum E<T> where T: X, { A }", 1, true},
           Case{"union U<T> where T: X { a: T }", 1, false},
       }) {
    auto item = test::parse(c.source);
    ASSERT_TRUE(item.generics.where_clause.has_value()) << c.source;
    const auto& predicates = item.generics.where_clause->predicates;
    // `where { a: T }` gives a clause that is present with no predicates, which is not the same as
    // the missing clause checked after the loop.
    EXPECT_EQ(predicates.size(), c.predicates) << c.source;
    EXPECT_EQ(predicates.trailing_punct(), c.trailing) << c.source;
  }
  EXPECT_FALSE(test::parse("struct S<T>(T);").generics.where_clause.has_value());
}

TEST(Parse, TypePredicateParts) {
  auto item = test::parse("struct S<T> where for<'a> <T as X>::Y: A + 'a +, 'b: 'c { a: T }");
  const auto& predicates = item.generics.where_clause->predicates;
  ASSERT_EQ(predicates.size(), 2u);
  const auto& typed = std::get<TypePredicate>(predicates.pairs[0].value);
  // Both sides go through to_string, so the check rests on the tokens and not on how the printer
  // spaces them.
  EXPECT_EQ(to_string(typed.for_binder), to_string(tokens("for<'a>")));
  EXPECT_EQ(to_string(typed.bounded_type.tokens), to_string(tokens("<T as X>::Y")));
  ASSERT_EQ(typed.bounds.size(), 2u);
  // The `+` right before the comma ends the bound list without a third bound: the list holds `A`
  // and `'a`, and the comma then starts the predicate `'b: 'c`.
  EXPECT_TRUE(typed.bounds.trailing_punct());
  EXPECT_EQ(typed.bounds.pairs[1].value.kind, Bound::Kind::Lifetime);
  const auto& lifetime = std::get<LifetimePredicate>(predicates.pairs[1].value);
  EXPECT_EQ(to_string(lifetime.tokens), to_string(tokens("'b: 'c")));
}

TEST(Parse, BoundKinds) {
  using K = Bound::Kind;
  auto item = test::parse(
      "struct S<T: 'a + ?Sized + for<'b> Fn(&'b u8) -> bool + use<'a, T> + (Tr) + ~const Tr + "
      "::a::B<C>>;");
  const auto& bounds = item.generics.params.pairs[0].value.bounds;
  std::vector<K> kinds;
  for (const auto& pair : bounds.pairs) kinds.push_back(pair.value.kind);
  // One kind for each bound in source order. `?Sized`, the `for<'b>` binder, the parentheses and
  // `~const` still give trait bounds; only `use<'a, T>` is Other. The `+` after `bool` ends the
  // return type and starts the next bound.
  EXPECT_EQ(kinds, (std::vector<K>{K::Lifetime, K::Trait, K::Trait, K::Other, K::Trait, K::Trait,
                                   K::Trait}));
  EXPECT_FALSE(bounds.trailing_punct());
}

TEST(Parse, GenericParamKindsAndDefaults) {
  auto item = test::parse("struct S<'a: 'b, T: X = Vec<Vec<u8>>, const N: usize = { 1 + 2 }>;");
  const auto& params = item.generics.params;
  ASSERT_EQ(params.size(), 3u);
  EXPECT_TRUE(params.pairs[0].value.is_lifetime());
  EXPECT_EQ(params.pairs[0].value.bounds.size(), 1u);
  const GenericParam& t = params.pairs[1].value;
  ASSERT_TRUE(t.is_type());
  EXPECT_EQ(std::get<TypeParam>(t.kind).ident.text, "T");
  EXPECT_EQ(to_string(t.default_value), to_string(tokens("Vec<Vec<u8>>")));
  const GenericParam& n = params.pairs[2].value;
  ASSERT_TRUE(n.is_const());
  EXPECT_EQ(std::get<ConstParam>(n.kind).ident.text, "N");
  EXPECT_EQ(to_string(std::get<ConstParam>(n.kind).ty.tokens), "usize");
  // `{ 1 + 2 }` is one brace group, hence one token.
  EXPECT_EQ(n.default_value.size(), 1u);
  EXPECT_FALSE(params.trailing_punct());
}

TEST(Parse, DiscriminantsDoNotSplitVariants) {
  // A comma ends a variant only outside generic arguments and closure parameters, so the parser
  // must tell operators from brackets. In `1 < 2` and `1 << 2` the `<` opens nothing, but in `1 <=
  // <T>::K` the second one opens a path. In `a || b` the bars are an operator, while in `1 + &|a,
  // b| a` the first bar starts a closure whose comma belongs to it. Reading any of these the other
  // way would merge or split variants and change the list of names.
  auto item = test::parse(
      "enum E { A = f::<X, Y>(), B = |a, b| a, C = 1 < 2, D = <T as Tr<U, V>>::K, F = (1, 2).0, "
      "G = 1 << 2, H = a || b, I = 1 + &|a, b| a, J = 1 <= <T>::K, K, L = x as Foo<A, B>, "
      "M = |x| -> Foo<A, B> { x }, N = for<'a, 'b> |x: &'a u8| x }");
  const auto& variants = std::get<DataEnum>(item.data).variants;
  std::vector<std::string> names;
  for (const auto& pair : variants.pairs) names.push_back(pair.value.ident.text);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D", "F", "G", "H", "I", "J", "K", "L",
                                             "M", "N"}));
  EXPECT_EQ(to_string(variants.pairs[0].value.discriminant), to_string(tokens("f::<X, Y>()")));
  // Index 9 is K, the one variant without a discriminant.
  EXPECT_TRUE(variants.pairs[9].value.discriminant.empty());
}

TEST(Parse, SoleIdent) {
  struct Case {
    const char* type;
    const char* ident;  // nullptr: none
  };
  // A raw name keeps its `r#`. `_`, paths, references and types with arguments give null, even
  // when `T` occurs in them.
  for (const Case& c : {Case{"T", "T"}, Case{"r#T", "r#T"}, Case{"_", nullptr},
                        Case{"::T", nullptr}, Case{"a::T", nullptr}, Case{"T<u8>", nullptr},
                        Case{"<T>::U", nullptr}, Case{"&T", nullptr}}) {
    Type type{tokens(c.type)};
    const TokenTree* ident = sole_ident(type);
    if (c.ident == nullptr) {
      EXPECT_EQ(ident, nullptr) << c.type;
    } else {
      ASSERT_NE(ident, nullptr) << c.type;
      EXPECT_EQ(ident->text, c.ident);
    }
  }
  Type fragment{{TokenTree::group(Delimiter::None, tokens("T"))}};
  ASSERT_NE(sole_ident(fragment), nullptr);
  // The result is the identifier within the group, not the group itself. A group around `Vec<T>`
  // gives null, as the same tokens do without one.
  EXPECT_EQ(*sole_ident(fragment), fragment.tokens[0].stream[0]);
  Type generic{{TokenTree::group(Delimiter::None, tokens("Vec<T>"))}};
  EXPECT_EQ(sole_ident(generic), nullptr);
}

// Deep nesting costs no recursion in the parser.
TEST(Parse, SurvivesDeepNesting) {
  constexpr int kDepth = 10000;
  // Angle brackets are punctuation and form no groups, so this is a flat run of 10000 `<`, one `T`
  // and 10000 `>`; the depth exists only in how the parser matches them.
  std::string angles =
      "struct S { a: " + std::string(kDepth, '<') + "T" + std::string(kDepth, '>') + " }";
  auto deep = parse_derive_input(tokens(angles));
  EXPECT_TRUE(deep.ok());

  TokenStream nested = {TokenTree::ident("u8")};
  for (int i = 0; i < kDepth; ++i) {
    // Built from the inside out: each round moves the stream so far into a new parenthesis group,
    // which avoids copying the deeper levels. The clear brings the moved-from stream back to a
    // known empty state before it is filled again.
    TokenTree group = TokenTree::group(Delimiter::Parenthesis, std::move(nested));
    nested.clear();
    nested.push_back(std::move(group));
  }
  TokenStream input = tokens("struct S(u8);");
  input[2].stream = std::move(nested);
  EXPECT_TRUE(parse_derive_input(input).ok());
}

// Errors: the message and the start and end span handles (0 is call-site).
struct FailCase {
  const char* source;
  const char* message;
  // Start and end are equal in each row, as the error points at one token tree. In `struct S { a
  // u8 }` the handles are struct 2, S 3, the braces 4, a 5 and u8 6, so the missing `:` is
  // reported at 6. Input that ends inside a group reports the group, as 4 does for `struct S { a:
  // }`; input that ends at the top level reports 0.
  std::uint32_t start;
  std::uint32_t end;
};

class ShouldFail : public ::testing::TestWithParam<FailCase> {};

TEST_P(ShouldFail, WithMessageAndSpans) {
  const FailCase& c = GetParam();
  auto parsed = parse_derive_input(tokens(c.source));
  // Has to stop the test here, since there is no error to read when the parse succeeds.
  ASSERT_FALSE(parsed.ok()) << c.source;
  EXPECT_EQ(parsed.error().message, c.message) << c.source;
  EXPECT_EQ(parsed.error().start.handle(), c.start) << c.source;
  EXPECT_EQ(parsed.error().end.handle(), c.end) << c.source;
}

// Span handles count from 2 in source order, a group's handle before its contents'.
INSTANTIATE_TEST_SUITE_P(
    Messages, ShouldFail,
    ::testing::Values(
        FailCase{"", "unexpected end of input, expected one of: `struct`, `enum`, `union`", 0, 0},
        FailCase{"#[a] pub", "unexpected end of input, expected one of: `struct`, `enum`, `union`",
                 0, 0},
        FailCase{"pub fn f() {}", "expected one of: `struct`, `enum`, `union`", 3, 3},
        FailCase{"#[a] trait T {}", "expected one of: `struct`, `enum`, `union`", 5, 5},
        FailCase{"union {}", "expected one of: `struct`, `enum`, `union`", 2, 2},
        FailCase{"struct S; struct T;", "unexpected token", 5, 5},
        FailCase{"struct S {} ;", "unexpected token", 5, 5},
        FailCase{"struct S(u8) where T: X", "unexpected end of input, expected `;`", 0, 0},
        FailCase{"struct", "unexpected end of input, expected identifier", 0, 0},
        FailCase{"struct 1;", "expected identifier", 3, 3},
        FailCase{"struct S { a u8 }", "expected `:`", 6, 6},
        FailCase{"struct S { a: u8 b: u8 }", "expected `,`", 9, 9},
        FailCase{"struct S { a: u8, 1 }", "expected identifier", 9, 9},
        FailCase{"struct S { a: }", "unexpected end of input, expected type", 4, 4},
        FailCase{"struct S { a }", "unexpected end of input, expected `:`", 4, 4},
        FailCase{"enum E { A(u8) B }", "expected `,`", 8, 8},
        FailCase{"enum E { A = }", "unexpected end of input, expected expression", 4, 4},
        FailCase{"enum E;", "expected `{`", 4, 4},
        FailCase{"struct S<T { }", "expected `,` or `>`", 6, 6},
        FailCase{"struct S<T> where T { }", "expected `:`", 9, 9},
        FailCase{"struct S<const N> { }", "expected `:`", 7, 7},
        FailCase{"struct S<T = > { }", "expected type", 7, 7},
        FailCase{"struct S = 1;", "expected `{`, `(` or `;`", 4, 4}));

}  // namespace
}  // namespace tessivar::syntax
