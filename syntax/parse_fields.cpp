#include "syntax/parse_fields.hpp"

#include <utility>

#include "syntax/cursor.hpp"
#include "syntax/parse_common.hpp"
#include "syntax/parse_scan.hpp"

namespace tessivar::syntax {

namespace {

// `unsafe` before a tuple field's type may begin the type itself: `unsafe fn()`,
// `unsafe extern "C" fn()`, `unsafe<'a> &'a T`.
bool unsafe_begins_type(const Cursor& cursor) {
  return cursor.peek_ident("fn", 1) || cursor.peek_ident("extern", 1) || cursor.peek_punct('<', 1);
}

// The newer field syntax between visibility and name or type: `unsafe` and restrictions like
// `mut(crate)`.
TokenStream parse_modifiers(Cursor& cursor, bool named) {
  TokenStream modifiers;
  for (;;) {
    if (cursor.peek_ident("unsafe") && (named || !unsafe_begins_type(cursor))) {
      cursor.take_into(modifiers);
    } else if (cursor.peek_ident("mut")) {
      cursor.take_into(modifiers, cursor.peek_group(Delimiter::Parenthesis, 1) ? 2 : 1);
    } else {
      return modifiers;
    }
  }
}

// Attributes, visibility and modifiers: what every field starts with.
Result<Field> parse_field_head(Cursor& cursor, bool named) {
  Field field;
  auto attrs = parse_attributes(cursor);
  if (!attrs) return attrs.error();
  field.attrs = std::move(*attrs);
  field.vis = parse_visibility(cursor);
  field.modifiers = parse_modifiers(cursor, named);
  return field;
}

Result<Field> parse_named_field(Cursor& cursor) {
  auto field = parse_field_head(cursor, true);
  if (!field) return field;
  auto ident = parse_ident(cursor, field->ident_group);
  if (!ident) return ident.error();
  field->ident = std::move(*ident);
  auto colon = parse_punct(cursor, ':');
  if (!colon) return colon.error();
  field->colon = std::move(*colon);
  // A type never holds a single `:` outside groups and angle brackets; stopping there turns a
  // missing comma (`a: u8 b: u8`) into an error instead of a type `u8 b: u8`.
  field->ty.tokens = scan_type(cursor, kStopComma | kStopEq | kStopColon);
  if (field->ty.tokens.empty()) return cursor.expected("type");
  if (cursor.peek_punct('=')) {
    field->eq = cursor.take();
    field->default_value = scan_expression(cursor);
    if (field->default_value.empty()) return cursor.expected("expression");
  }
  if (!cursor.at_end() && !cursor.peek_punct(',')) return cursor.expected("`,`");
  return field;
}

Result<Field> parse_unnamed_field(Cursor& cursor) {
  auto field = parse_field_head(cursor, false);
  if (!field) return field;
  field->ty.tokens = scan_type(cursor, kStopComma);
  if (field->ty.tokens.empty()) return cursor.expected("type");
  return field;
}

// Items separated by commas up to the end of the group, a trailing comma allowed.
template <class Node, class ParseOne>
Result<Punctuated<Node>> parse_comma_list(TokenTree& group, ParseOne parse_one) {
  Punctuated<Node> list;
  Cursor cursor = Cursor::consuming(group.stream, group.span);
  while (!cursor.at_end()) {
    auto node = parse_one(cursor);
    if (!node) return node.error();
    list.push_value(std::move(*node));
    if (cursor.at_end()) break;
    auto comma = parse_punct(cursor, ',');
    if (!comma) return comma.error();
    list.push_punct(std::move(*comma));
  }
  return list;
}

Result<Fields> parse_fields(TokenTree& group, Fields::Kind kind) {
  auto parse_one = kind == Fields::Kind::Named ? parse_named_field : parse_unnamed_field;
  auto list = parse_comma_list<Field>(group, parse_one);
  if (!list) return list.error();
  return Fields{kind, GroupHead{group.delimiter, group.span}, std::move(*list)};
}

Result<Variant> parse_variant(Cursor& cursor) {
  Variant variant;
  auto attrs = parse_attributes(cursor);
  if (!attrs) return attrs.error();
  variant.attrs = std::move(*attrs);
  variant.vis = parse_visibility(cursor);
  auto ident = parse_ident(cursor, variant.ident_group);
  if (!ident) return ident.error();
  variant.ident = std::move(*ident);
  if (cursor.peek_group(Delimiter::Brace) || cursor.peek_group(Delimiter::Parenthesis)) {
    TokenTree group = cursor.take();
    auto fields = group.is_group(Delimiter::Brace) ? parse_named_fields(std::move(group))
                                                   : parse_unnamed_fields(std::move(group));
    if (!fields) return fields.error();
    variant.fields = std::move(*fields);
  }
  if (cursor.peek_punct('=')) {
    variant.eq = cursor.take();
    variant.discriminant = scan_expression(cursor);
    if (variant.discriminant.empty()) return cursor.expected("expression");
  }
  return variant;
}

}  // namespace

Result<Fields> parse_named_fields(TokenTree brace) {
  return parse_fields(brace, Fields::Kind::Named);
}

Result<Fields> parse_unnamed_fields(TokenTree paren) {
  return parse_fields(paren, Fields::Kind::Unnamed);
}

Result<Punctuated<Variant>> parse_variants(TokenTree brace) {
  return parse_comma_list<Variant>(brace, parse_variant);
}

}  // namespace tessivar::syntax
