// The derive-input tree: what the parser makes of one struct, enum or union.
//
// Every node keeps the tokens it was parsed from (with their spans), so printing a node gives back
// exactly its input; the structure on top is only as deep as the derive needs. Types, bounds and
// expressions stay token sequences with a classification.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "syntax/token.hpp"

namespace tessivar::syntax {

// Values with the separator that followed each; the last may have one (a trailing separator).
template <class T>
struct Punctuated {
  struct Pair {
    T value;
    std::optional<TokenTree> punct;
  };
  std::vector<Pair> pairs;

  bool empty() const { return pairs.empty(); }
  std::size_t size() const { return pairs.size(); }
  bool trailing_punct() const { return !pairs.empty() && pairs.back().punct.has_value(); }
  // Callers keep the alternation: a value only on an empty list or after a separator, a
  // separator only after a value.
  void push_value(T value) { pairs.push_back(Pair{std::move(value), std::nullopt}); }
  void push_punct(TokenTree punct) { pairs.back().punct = std::move(punct); }
};

// `#` and its bracket group, e.g. `#[doc = "text"]`.
struct Attribute {
  TokenTree pound;
  TokenTree bracket;  // Bracket group: the path, then the arguments as written
};

// A delimiter and its span, for groups whose content the parser takes apart.
struct GroupHead {
  Delimiter delimiter = Delimiter::Parenthesis;
  Span span;
};

struct Type {
  TokenStream tokens;
};

// The span of the invisible group that a name came in, when it came in one: another macro's output
// may hand a name over so. The tree holds the identifier alone, which is what the derive uses;
// printing the tree puts the group back around it.
using NameGroup = std::optional<Span>;

// The identifier of a type that is exactly one plain identifier: no leading `::`, one segment, no
// generic arguments, not a qualified path, not in parentheses. An invisible group around it (a
// `$t:ty` fragment) is looked through: rustc reads that as the type it holds.
const TokenTree* sole_ident(const Type& type);

struct Bound {
  enum class Kind { Trait, Lifetime, Other };
  Kind kind = Kind::Trait;
  TokenStream tokens;  // e.g. `?Sized`, `for<'a> Fn(&'a u8)`, `'a`, `use<'a, T>`
};

struct LifetimeParam {
  TokenStream lifetime;  // `'` (joint) and the identifier
};
struct TypeParam {
  TokenTree ident;
  NameGroup ident_group;
};
struct ConstParam {
  TokenTree const_token;
  TokenTree ident;
  NameGroup ident_group;
  Type ty;  // after the colon
};

struct GenericParam {
  std::vector<Attribute> attrs;
  std::variant<LifetimeParam, TypeParam, ConstParam> kind;
  std::optional<TokenTree> colon;
  Punctuated<Bound> bounds;     // lifetime and type parameters
  std::optional<TokenTree> eq;  // `=` of a default
  TokenStream default_value;    // a type or a const argument

  bool is_lifetime() const { return kind.index() == 0; }
  bool is_type() const { return kind.index() == 1; }
  bool is_const() const { return kind.index() == 2; }
};

struct LifetimePredicate {
  TokenStream tokens;  // `'a: 'b + 'c`
};
struct TypePredicate {
  TokenStream for_binder;  // `for<'a>` or empty
  Type bounded_type;
  TokenTree colon;
  Punctuated<Bound> bounds;
};
using WherePredicate = std::variant<LifetimePredicate, TypePredicate>;

struct WhereClause {
  TokenTree where_token;
  Punctuated<WherePredicate> predicates;
};

struct Generics {
  std::optional<TokenTree> lt;  // `<`
  Punctuated<GenericParam> params;
  std::optional<TokenTree> gt;  // `>`
  std::optional<WhereClause> where_clause;
};

struct Field {
  std::vector<Attribute> attrs;
  TokenStream vis;
  TokenStream modifiers;           // newer syntax between visibility and name (`unsafe`, `mut(..)`)
  std::optional<TokenTree> ident;  // named fields only
  NameGroup ident_group;
  std::optional<TokenTree> colon;
  Type ty;
  std::optional<TokenTree> eq;  // default field value
  TokenStream default_value;
};

struct Fields {
  enum class Kind { Named, Unnamed, Unit };
  Kind kind = Kind::Unit;
  GroupHead group;  // brace or parenthesis; unused for unit
  Punctuated<Field> fields;
};

struct Variant {
  std::vector<Attribute> attrs;
  TokenStream vis;  // accepted by rustc's parser, rejected later
  TokenTree ident;
  NameGroup ident_group;
  Fields fields;
  std::optional<TokenTree> eq;
  TokenStream discriminant;
};

struct DataStruct {
  TokenTree struct_token;
  Fields fields;
  std::optional<TokenTree> semi;
};
struct DataEnum {
  TokenTree enum_token;
  GroupHead brace;
  Punctuated<Variant> variants;
};
struct DataUnion {
  TokenTree union_token;
  Fields fields;  // always named
};

struct DeriveInput {
  std::vector<Attribute> attrs;
  TokenStream vis;
  TokenTree ident;
  NameGroup ident_group;
  Generics generics;
  std::variant<DataStruct, DataEnum, DataUnion> data;
};

// Copying and growing the where-clause types, out of line, so that the `std::variant` machinery
// behind their copy and move members is compiled once, here, rather than in the expansion too: a
// measured compile-time saving (see build.rs). Same effect as copying the clause or calling
// `Punctuated::push_value`.
WhereClause copy_of(const WhereClause& where_clause);
void push_value(Punctuated<WherePredicate>& predicates, TypePredicate predicate);
void push_value(Punctuated<Bound>& bounds, Bound bound);
// Appends a copy of every trait bound (not lifetimes, not the others) of `bounds` to `into`.
void append_trait_bounds(std::vector<Bound>& into, const Punctuated<Bound>& bounds);

}  // namespace tessivar::syntax
