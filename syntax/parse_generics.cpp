/*
 * Reads the `<..>` list, bound lists and where clauses off a shared cursor, moving the tokens into
 * tree nodes. Types, bounds and defaults stay flat token runs: `scan_type` finds their ends from a
 * set of stop flags, and callers add their own stops to those handed in, so an inner run ends
 * where the outer construct does. Errors return at once and do not rewind the cursor. Bound lists
 * cannot fail; a token they cannot use is left for the next reader.
 */
#include "syntax/parse_generics.hpp"

#include <utility>

#include "syntax/parse_common.hpp"
#include "syntax/parse_scan.hpp"

namespace tessivar::syntax {

namespace {

// Ends a parameter inside `<..>`. Stops count only at angle depth 0, so in `T = Vec<u8>>` the
// first `>` closes `Vec<` and the second ends the parameter.
constexpr unsigned kParamEnd = kStopComma | kStopGt;

// A `$lt:lifetime` fragment reaches the derive as an invisible group holding the lifetime.
bool is_lifetime_group(const TokenTree& token) {
  return token.is_group(Delimiter::None) && token.stream.size() == 2 &&
         token.stream[0].is_punct('\'') && token.stream[0].spacing == Spacing::Joint &&
         token.stream[1].is_ident();
}

// How many tokens the lifetime at the cursor has: 2, 1 for a fragment, or 0 for none.
std::size_t lifetime_length(const Cursor& cursor) {
  // The length feeds `take_into`, so a fragment is moved with its group intact instead of being
  // unwrapped.
  if (cursor.peek_lifetime()) return 2;
  const TokenTree* token = cursor.peek();
  return token != nullptr && is_lifetime_group(*token) ? 1 : 0;
}

Bound::Kind classify_bound(const TokenStream& tokens) {
  // Only the start of the run decides: `'a` is a lifetime, `use<'a, T>` is `Other`, and the rest,
  // such as `?Sized` or `for<'a> Fn(&'a T)`, counts as a trait.
  if (!tokens.empty() && (tokens.front().is_punct('\'') || is_lifetime_group(tokens.front()))) {
    return Bound::Kind::Lifetime;
  }
  if (tokens.size() >= 2 && tokens[0].is("use") && tokens[1].is_punct('<')) {
    return Bound::Kind::Other;
  }
  return Bound::Kind::Trait;
}

// `: bounds` and `= default` of a lifetime or type parameter.
void parse_param_tail(Cursor& cursor, GenericParam& param) {
  if (cursor.peek_punct(':')) {
    param.colon = cursor.take();
    // `=` has to stop the bounds too, or `T: Clone = u8` would take the default into the `Clone`
    // bound.
    param.bounds = parse_bounds(cursor, kParamEnd | kStopEq);
  }
  // `kind` must already be set here. A `=` after a lifetime stays unread, and `parse_generics`
  // then fails for want of `,` or `>`.
  if (param.is_type() && cursor.peek_punct('=')) {
    param.eq = cursor.take();
    param.default_value = scan_type(cursor, kParamEnd);
  }
}

Result<GenericParam> parse_lifetime_or_type_param(Cursor& cursor, GenericParam param) {
  parse_param_tail(cursor, param);
  // The tail parser returns nothing, so a default left empty, as in `<T = >`, is caught here.
  if (param.eq && param.default_value.empty()) return cursor.expected("type");
  return param;
}

Result<GenericParam> parse_const_param(Cursor& cursor, GenericParam param) {
  ConstParam konst{cursor.take(), {}, {}, {}};
  auto ident = parse_ident(cursor, konst.ident_group);
  if (!ident) return ident.error();
  konst.ident = std::move(*ident);
  auto colon = parse_punct(cursor, ':');
  if (!colon) return colon.error();
  param.colon = std::move(*colon);
  konst.ty.tokens = scan_type(cursor, kParamEnd | kStopEq);
  if (konst.ty.tokens.empty()) return cursor.expected("type");
  if (cursor.peek_punct('=')) {
    param.eq = cursor.take();
    // `scan_expression` ends only at a comma and would swallow the closing `>`. A braced default
    // such as `{ N + 1 }` is a single group, so nothing inside it can stop the scan.
    param.default_value = scan_type(cursor, kParamEnd);
    if (param.default_value.empty()) return cursor.expected("const argument");
  }
  param.kind = std::move(konst);
  return param;
}

Result<GenericParam> parse_generic_param(Cursor& cursor) {
  GenericParam param;
  auto attrs = parse_attributes(cursor);
  if (!attrs) return attrs.error();
  param.attrs = std::move(*attrs);
  if (std::size_t length = lifetime_length(cursor)) {
    LifetimeParam lifetime;
    cursor.take_into(lifetime.lifetime, length);
    param.kind = std::move(lifetime);
  } else if (cursor.peek_ident("const")) {
    // `const` is an identifier token as well, so this test must come before the type parameter
    // branch, which would take it as a name.
    return parse_const_param(cursor, std::move(param));
  } else {
    NameGroup group;
    auto ident = parse_ident(cursor, group);
    if (!ident) return cursor.expected("generic parameter");
    param.kind = TypeParam{std::move(*ident), group};
  }
  return parse_lifetime_or_type_param(cursor, std::move(param));
}

}  // namespace

Result<Generics> parse_generics(Cursor& cursor) {
  Generics generics;
  if (!cursor.peek_punct('<')) return generics;
  generics.lt = cursor.take();
  // Testing for `>` first admits both `<>` and a trailing comma, `<T,>`. A parameter with no comma
  // after it leaves the loop, so `<T U>` fails at the `>` check below.
  while (!cursor.peek_punct('>')) {
    auto param = parse_generic_param(cursor);
    if (!param) return param.error();
    generics.params.push_value(std::move(*param));
    if (!cursor.peek_punct(',')) break;
    generics.params.push_punct(cursor.take());
  }
  auto gt = parse_punct(cursor, '>');
  if (!gt) return cursor.expected("`,` or `>`");
  generics.gt = std::move(*gt);
  return generics;
}

Punctuated<Bound> parse_bounds(Cursor& cursor, unsigned stops) {
  Punctuated<Bound> bounds;
  // Test and scan use the same stops, so a run started here holds at least one token and the loop
  // advances. `A + B +` yields two bounds, the second keeping its `+`; a leading `+` yields an
  // empty list.
  while (!at_stop(cursor, stops | kStopPlus)) {
    Bound bound;
    bound.tokens = scan_type(cursor, stops | kStopPlus);
    bound.kind = classify_bound(bound.tokens);
    bounds.push_value(std::move(bound));
    if (!cursor.peek_punct('+')) break;
    bounds.push_punct(cursor.take());
  }
  return bounds;
}

namespace {

Result<WherePredicate> parse_lifetime_predicate(Cursor& cursor, unsigned end_stops) {
  LifetimePredicate predicate;
  cursor.take_into(predicate.tokens, lifetime_length(cursor));
  auto colon = parse_punct(cursor, ':');
  if (!colon) return colon.error();
  predicate.tokens.push_back(std::move(*colon));
  // `+` is no stop here, so `'a: 'b + 'c` becomes one flat run, colon included.
  append(predicate.tokens, scan_type(cursor, kStopComma | end_stops));
  return WherePredicate{std::move(predicate)};
}

Result<WherePredicate> parse_type_predicate(Cursor& cursor, unsigned end_stops) {
  TypePredicate predicate;
  // `scan_angled` takes its first token unconditionally and counts from there, so the second peek
  // must confirm a `<`.
  if (cursor.peek_ident("for") && cursor.peek_punct('<', 1)) {
    cursor.take_into(predicate.for_binder);
    append(predicate.for_binder, scan_angled(cursor));
  }
  // `::` is not a single colon, so `T::Item: Copy` gives the type `T::Item`. The comma stop makes
  // `where T, U: Copy` fail at the missing colon.
  predicate.bounded_type.tokens = scan_type(cursor, kStopColon | kStopComma | end_stops);
  if (predicate.bounded_type.tokens.empty()) return cursor.expected("type");
  auto colon = parse_punct(cursor, ':');
  if (!colon) return colon.error();
  predicate.colon = std::move(*colon);
  predicate.bounds = parse_bounds(cursor, kStopComma | end_stops);
  return WherePredicate{std::move(predicate)};
}

}  // namespace

Result<std::optional<WhereClause>> parse_where_clause(Cursor& cursor, unsigned end_stops) {
  if (!cursor.peek_ident("where")) return std::optional<WhereClause>{};
  WhereClause clause{cursor.take(), {}};
  // A `where` directly before the body gives a clause with zero predicates, which is distinct from
  // the empty optional returned without `where`. The stops are tested again after a comma, so a
  // trailing one is accepted.
  while (!at_stop(cursor, end_stops)) {
    auto predicate = lifetime_length(cursor) > 0 ? parse_lifetime_predicate(cursor, end_stops)
                                                 : parse_type_predicate(cursor, end_stops);
    if (!predicate) return predicate.error();
    clause.predicates.push_value(std::move(*predicate));
    if (!cursor.peek_punct(',')) break;
    clause.predicates.push_punct(cursor.take());
  }
  return std::optional<WhereClause>{std::move(clause)};
}

}  // namespace tessivar::syntax
