/*
 * Turns the parsed tree back into tokens, appending copies to `out` in source order and leaving
 * the tree unchanged. Overloads of `print` call each other down the tree; optional tokens that are
 * unset and empty runs add nothing, so one sequence of calls serves the short and the full form of
 * a node. Groups the parser opened are rebuilt from their saved delimiter and span. The item's
 * where clause is printed with the body, not with the generics, because its place depends on the
 * kind of body.
 */
#include "syntax/print.hpp"

#include <optional>
#include <type_traits>

namespace tessivar::syntax {

namespace {

// Declared ahead of the list printer below, which finds its element printers by name.
void print(TokenStream& out, const GenericParam& param);
void print(TokenStream& out, const Field& field);

void print(TokenStream& out, const std::optional<TokenTree>& token) {
  if (token) out.push_back(*token);
}

// A name inside the invisible group it came in, if it came in one.
void print_name(TokenStream& out, const TokenTree& ident, const NameGroup& group) {
  // The rebuilt group takes the span saved by `parse_ident`, while the identifier keeps its own.
  out.push_back(group ? TokenTree::group(Delimiter::None, {ident}, *group) : ident);
}

template <class T>
void print(TokenStream& out, const Punctuated<T>& list) {
  // Separators come from the tree and are never invented: `a, b` has no `punct` in its last pair
  // and prints without a trailing comma, while `a, b,` keeps it.
  for (const auto& pair : list.pairs) {
    print(out, pair.value);
    print(out, pair.punct);
  }
}

void print(TokenStream& out, const std::vector<Attribute>& attrs) {
  for (const auto& attr : attrs) print(out, attr);
}

void print_kind(TokenStream& out, const GenericParam& param) {
  std::visit(
      [&](const auto& kind) {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, LifetimeParam>) {
          append(out, kind.lifetime);
        } else if constexpr (std::is_same_v<Kind, TypeParam>) {
          print_name(out, kind.ident, kind.ident_group);
        } else {
          // This branch is for `ConstParam`, the only kind with a keyword before its name.
          out.push_back(kind.const_token);
          print_name(out, kind.ident, kind.ident_group);
        }
      },
      param.kind);
}

void print(TokenStream& out, const GenericParam& param) {
  print(out, param.attrs);
  print_kind(out, param);
  print(out, param.colon);
  // After the colon a const parameter has a type where the others have bounds: `const N: usize =
  // 3` against `T: Clone = u8`. The colon is printed on its own account, so `T:` with no bounds
  // keeps it.
  if (const auto* konst = std::get_if<ConstParam>(&param.kind)) {
    append(out, konst->ty.tokens);
  } else {
    print(out, param.bounds);
  }
  print(out, param.eq);
  append(out, param.default_value);
}

void print(TokenStream& out, const Field& field) {
  print(out, field.attrs);
  append(out, field.vis);
  append(out, field.modifiers);
  // A tuple field has neither name nor colon, so `pub u8` comes out as visibility and type alone.
  if (field.ident) print_name(out, *field.ident, field.ident_group);
  print(out, field.colon);
  append(out, field.ty.tokens);
  print(out, field.eq);
  append(out, field.default_value);
}

// A group whose contents the parser took apart, put back together around its printed children.
template <class Children>
void print_group(TokenStream& out, const GroupHead& head, const Children& children) {
  // The children need a stream of their own because a group is a single token tree that owns its
  // contents.
  TokenStream inner;
  print(inner, children);
  out.push_back(TokenTree::group(head.delimiter, std::move(inner), head.span));
}

// The item's own where clause exactly as written: `where` stays even before zero predicates.
void print_as_written(TokenStream& out, const std::optional<WhereClause>& where_clause) {
  if (!where_clause) return;
  out.push_back(where_clause->where_token);
  print(out, where_clause->predicates);
}

void print_body(TokenStream& out, const DataStruct& data, const Generics& generics) {
  // A tuple struct has its where clause after the fields, `struct S<T>(T) where T: Copy;`, and a
  // braced one before them. A unit struct matches neither test and prints just the clause and the
  // semicolon.
  if (data.fields.kind == Fields::Kind::Unnamed) print(out, data.fields);
  print_as_written(out, generics.where_clause);
  if (data.fields.kind == Fields::Kind::Named) print(out, data.fields);
  print(out, data.semi);
}

void print_body(TokenStream& out, const DataEnum& data, const Generics& generics) {
  print_as_written(out, generics.where_clause);
  print_group(out, data.brace, data.variants);
}

void print_body(TokenStream& out, const DataUnion& data, const Generics& generics) {
  print_as_written(out, generics.where_clause);
  print(out, data.fields);
}

// Returns a reference into `input`, so the result must not outlive it. The lambda spells out its
// reference return type because a deduced one would be a copy, and the reference returned here
// would dangle.
const TokenTree& keyword_of(const DeriveInput& input) {
  return std::visit(
      [](const auto& data) -> const TokenTree& {
        using Data = std::decay_t<decltype(data)>;
        // `if constexpr` drops the branches for other types, so each body type needs only its own
        // keyword member.
        if constexpr (std::is_same_v<Data, DataStruct>) return data.struct_token;
        if constexpr (std::is_same_v<Data, DataEnum>) return data.enum_token;
        if constexpr (std::is_same_v<Data, DataUnion>) return data.union_token;
      },
      input.data);
}

}  // namespace

void print(TokenStream& out, const DeriveInput& input) {
  print(out, input.attrs);
  append(out, input.vis);
  out.push_back(keyword_of(input));
  print_name(out, input.ident, input.ident_group);
  print(out, input.generics);
  // The body printer gets the generics as well, since it has to place their where clause.
  std::visit([&](const auto& data) { print_body(out, data, input.generics); }, input.data);
}

void print(TokenStream& out, const Variant& variant) {
  print(out, variant.attrs);
  append(out, variant.vis);
  print_name(out, variant.ident, variant.ident_group);
  // A unit variant adds nothing here; in `A(u8) = 3` the discriminant follows the parenthesised
  // fields.
  print(out, variant.fields);
  print(out, variant.eq);
  append(out, variant.discriminant);
}

void print(TokenStream& out, const Attribute& attr) {
  out.push_back(attr.pound);
  out.push_back(attr.bracket);
}

void print(TokenStream& out, const Fields& fields) {
  // Without this return a unit body would print an empty group. `S {}` is of kind `Named` and
  // still gets its braces.
  if (fields.kind == Fields::Kind::Unit) return;
  print_group(out, fields.group, fields.fields);
}

// An item without `<` has all three parts empty and prints nothing, while `<>` keeps both
// brackets. The where clause is left out on purpose: callers print it separately.
void print(TokenStream& out, const Generics& generics) {
  print(out, generics.lt);
  print(out, generics.params);
  print(out, generics.gt);
}

void print(TokenStream& out, const WhereClause& where_clause) {
  // Unlike `print_as_written`, this drops a `where` that has no predicates.
  if (where_clause.predicates.empty()) return;
  out.push_back(where_clause.where_token);
  print(out, where_clause.predicates);
}

void print(TokenStream& out, const WherePredicate& predicate) {
  // A lifetime predicate is one flat run that already holds its colon and bounds; a type predicate
  // is stored in parts and reassembled below.
  if (const auto* lifetime = std::get_if<LifetimePredicate>(&predicate)) {
    append(out, lifetime->tokens);
    return;
  }
  const auto& typed = std::get<TypePredicate>(predicate);
  append(out, typed.for_binder);
  append(out, typed.bounded_type.tokens);
  out.push_back(typed.colon);
  print(out, typed.bounds);
}

// Changes punctuation only. The `'` of a lifetime must stay `Joint` with its name, so it should
// not be passed here.
void make_alone(TokenTree& token) {
  if (token.is_punct()) token.spacing = Spacing::Alone;
}

// Each bound is already a flat token run, so its tokens are appended directly; a trailing `+` is
// kept.
void print(TokenStream& out, const Punctuated<Bound>& bounds) {
  for (const auto& pair : bounds.pairs) {
    append(out, pair.value.tokens);
    if (pair.punct) out.push_back(*pair.punct);
  }
}

}  // namespace tessivar::syntax
