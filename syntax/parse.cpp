/*
 * Parses a struct, enum or union into a DeriveInput. parse_item() reads in source order through
 * one cursor: attributes, visibility, keyword, name, generics, then the body for that keyword. The
 * where clause is read by the body parsers, since its place depends on the kind of item, and is
 * stored back into the generics. A failed step returns its error at once, and Result's implicit
 * constructor carries it into the caller's result type.
 */
#include "syntax/parse.hpp"

#include <utility>

#include "syntax/cursor.hpp"
#include "syntax/parse_common.hpp"
#include "syntax/parse_fields.hpp"
#include "syntax/parse_generics.hpp"
#include "syntax/parse_scan.hpp"

namespace tessivar::syntax {

namespace {

constexpr std::string_view kItemKeywords = "one of: `struct`, `enum`, `union`";

using Data = std::variant<DataStruct, DataEnum, DataUnion>;

// `union` is a keyword only before the union's name; elsewhere it is an identifier.
bool at_item_keyword(const Cursor& cursor) {
  if (cursor.peek_ident("struct") || cursor.peek_ident("enum")) return true;
  if (!cursor.peek_ident("union")) return false;
  // Null means that nothing follows `union`. The name may also come wrapped in an invisible group,
  // as a macro fragment does.
  const TokenTree* name = cursor.peek(1);
  return name != nullptr && (name->is_ident() || name->is_group(Delimiter::None));
}

// The body of a struct after its generics. The where clause stands before the braces of named
// fields or the `;` of a unit struct, but after the parentheses of a tuple struct.
Result<Data> parse_struct_body(Cursor& cursor, TokenTree keyword, Generics& generics) {
  DataStruct data{std::move(keyword), {}, std::nullopt};
  if (cursor.peek_group(Delimiter::Parenthesis)) {
    auto fields = parse_unnamed_fields(cursor.take());
    if (!fields) return fields.error();
    data.fields = std::move(*fields);
    auto where = parse_where_clause(cursor, kStopSemi);
    if (!where) return where.error();
    generics.where_clause = std::move(*where);
    // The `;` is required after a tuple struct, so `struct S(u8)` on its own is an error.
    auto semi = parse_punct(cursor, ';');
    if (!semi) return semi.error();
    data.semi = std::move(*semi);
    return Data{std::move(data)};
  }
  auto where = parse_where_clause(cursor, kStopBrace | kStopSemi);
  if (!where) return where.error();
  generics.where_clause = std::move(*where);
  if (cursor.peek_group(Delimiter::Brace)) {
    auto fields = parse_named_fields(cursor.take());
    if (!fields) return fields.error();
    data.fields = std::move(*fields);
  } else if (cursor.peek_punct(';')) {
    // A unit struct leaves `fields` as it was initialised above.
    data.semi = cursor.take();
  } else {
    // Parentheses are looked for only before the where clause, so `(` is no longer offered once
    // one has been read.
    return cursor.expected(generics.where_clause ? "`{` or `;`" : "`{`, `(` or `;`");
  }
  return Data{std::move(data)};
}

// The brace group that follows the where clause of an enum or a union.
Result<TokenTree> parse_braced_body(Cursor& cursor, Generics& generics) {
  auto where = parse_where_clause(cursor, kStopBrace);
  if (!where) return where.error();
  generics.where_clause = std::move(*where);
  if (!cursor.peek_group(Delimiter::Brace)) return cursor.expected("`{`");
  return cursor.take();
}

Result<Data> parse_enum_body(Cursor& cursor, TokenTree keyword, Generics& generics) {
  auto brace = parse_braced_body(cursor, generics);
  if (!brace) return brace.error();
  // The span is copied out before `brace` is moved into parse_variants().
  GroupHead head{Delimiter::Brace, brace->span};
  auto variants = parse_variants(std::move(*brace));
  if (!variants) return variants.error();
  return Data{DataEnum{std::move(keyword), head, std::move(*variants)}};
}

Result<Data> parse_union_body(Cursor& cursor, TokenTree keyword, Generics& generics) {
  auto brace = parse_braced_body(cursor, generics);
  if (!brace) return brace.error();
  auto fields = parse_named_fields(std::move(*brace));
  if (!fields) return fields.error();
  return Data{DataUnion{std::move(keyword), std::move(*fields)}};
}

Result<Data> parse_body(Cursor& cursor, TokenTree keyword, Generics& generics) {
  if (keyword.text == "struct") return parse_struct_body(cursor, std::move(keyword), generics);
  if (keyword.text == "enum") return parse_enum_body(cursor, std::move(keyword), generics);
  // at_item_keyword() lets only three keywords through, so what is left is `union`.
  return parse_union_body(cursor, std::move(keyword), generics);
}

Result<DeriveInput> parse_item(Cursor& cursor) {
  DeriveInput item;
  auto attrs = parse_attributes(cursor);
  if (!attrs) return attrs.error();
  item.attrs = std::move(*attrs);
  // No error is checked for here; whatever is left in front of the keyword fails the test on the
  // next line.
  item.vis = parse_visibility(cursor);
  if (!at_item_keyword(cursor)) return cursor.expected(kItemKeywords);
  TokenTree keyword = cursor.take();
  auto ident = parse_ident(cursor, item.ident_group);
  if (!ident) return ident.error();
  item.ident = std::move(*ident);
  auto generics = parse_generics(cursor);
  if (!generics) return generics.error();
  // Stored before parse_body() runs, because that writes the where clause into `item.generics`;
  // assigning afterwards would overwrite it.
  item.generics = std::move(*generics);
  auto data = parse_body(cursor, std::move(keyword), item.generics);
  if (!data) return data.error();
  item.data = std::move(*data);
  // Catches leftovers such as the last `;` in `struct S {};`, which the brace branch of
  // parse_struct_body() does not read.
  if (!cursor.at_end()) return cursor.unexpected();
  return item;
}

}  // namespace

Result<DeriveInput> parse_derive_input(const TokenStream& input) {
  Cursor cursor(input, Span::call_site());
  return parse_item(cursor);
}

// The caller gives `input` up and should not count on its contents afterwards, whether or not
// parsing succeeds.
Result<DeriveInput> parse_derive_input(TokenStream&& input) {
  Cursor cursor = Cursor::consuming(input, Span::call_site());
  return parse_item(cursor);
}

}  // namespace tessivar::syntax
