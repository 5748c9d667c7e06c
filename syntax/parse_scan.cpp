#include "syntax/parse_scan.hpp"

#include <cstddef>

namespace tessivar::syntax {

namespace {

bool at_single_colon(const Cursor& cursor) {
  return cursor.peek_punct(':') && !cursor.peek_path_sep();
}

bool at_plain_eq(const Cursor& cursor) {
  return cursor.peek_punct('=') && cursor.peek()->spacing == Spacing::Alone;
}

// Tokens that the scanners must take as one unit: `::` and `->`.
std::size_t unit_length(const Cursor& cursor) {
  return cursor.peek_path_sep() || cursor.peek_arrow() ? 2 : 1;
}

// The `!` of a macro call right after its path, which takes the group after it along: the
// braces of `m! {}` in a where clause are a type, not the item's body. A `!` after anything else
// is the never type, as in `Fn() -> ! {`, and the braces after it are the body.
bool at_macro_call_bang(const Cursor& cursor, const TokenStream& taken) {
  return cursor.peek_punct('!') && !taken.empty() && taken.back().is_ident() &&
         cursor.peek(1) != nullptr && cursor.peek(1)->is_group();
}

}  // namespace

bool at_stop(const Cursor& cursor, unsigned stops) {
  const TokenTree* token = cursor.peek();
  if (token == nullptr) return true;
  return ((stops & kStopComma) && token->is_punct(',')) ||
         ((stops & kStopGt) && token->is_punct('>')) ||
         ((stops & kStopEq) && at_plain_eq(cursor)) ||
         ((stops & kStopColon) && at_single_colon(cursor)) ||
         ((stops & kStopPlus) && token->is_punct('+')) ||
         ((stops & kStopBrace) && token->is_group(Delimiter::Brace)) ||
         ((stops & kStopSemi) && token->is_punct(';'));
}

TokenStream scan_type(Cursor& cursor, unsigned stops) {
  TokenStream out;
  std::size_t angle_depth = 0;
  while (!cursor.at_end() && !(angle_depth == 0 && at_stop(cursor, stops))) {
    if (at_macro_call_bang(cursor, out)) {
      cursor.take_into(out, 2);
      continue;
    }
    std::size_t length = unit_length(cursor);
    if (length == 1 && cursor.peek_punct('<')) ++angle_depth;
    if (length == 1 && cursor.peek_punct('>') && angle_depth > 0) --angle_depth;
    cursor.take_into(out, length);
  }
  return out;
}

namespace {

// Keywords after which an expression starts anew, so that `|` opens closure parameters.
bool is_expression_keyword(const TokenTree& token) {
  return token.is_ident() &&
         token.is_one_of({"move", "return", "break", "async", "yield", "in", "mut", "static"});
}

// Whether the identifier, literal or group just taken ends an operand, after which `<` compares
// and `|` is bit-or.
bool ends_operand(const TokenTree& token) {
  return !is_expression_keyword(token);
}

bool at_turbofish(const Cursor& cursor) {
  return cursor.peek_path_sep() && cursor.peek_punct('<', 2);
}

// Inside `::<..>` or `<T as Trait>`: a type context, counted like `scan_type` does.
void take_angled(Cursor& cursor, TokenStream& out) {
  std::size_t depth = 0;
  do {
    std::size_t length = unit_length(cursor);
    if (length == 1 && cursor.peek_punct('<')) ++depth;
    if (length == 1 && cursor.peek_punct('>')) --depth;
    cursor.take_into(out, length);
  } while (depth > 0 && !cursor.at_end());
}

// Whether the punctuation at `index` continues the operator before it: `<<`, `<=`, `&&`, `||`.
// A `|` after another character opens closure parameters (`&|a, b| ..`), and a comma always
// ends the expression.
bool continues_operator(const Cursor& cursor, std::size_t index) {
  const TokenTree* next_token = cursor.peek(index);
  if (cursor.peek(index - 1)->spacing != Spacing::Joint || next_token == nullptr) return false;
  if (!next_token->is_punct() || next_token->is_punct(',')) return false;
  return !next_token->is_punct('|') || cursor.peek_punct('|', index - 1);
}

// A multi-character operator taken as one, so the second `<` of `1 << 2` does not start a
// qualified path.
std::size_t operator_length(const Cursor& cursor) {
  std::size_t length = 1;
  while (continues_operator(cursor, length)) ++length;
  return length;
}

// Whether a type that began before can go on with the token at the cursor: a path goes on with
// `::` and its generic arguments, a function type with its parameters and `->`, and a keyword
// (`dyn`, `mut`, `const`, `fn`, `extern "C"`, ..) or a lifetime with the rest of the type.
bool continues_type_operand(const Cursor& cursor, bool at_type_start) {
  const TokenTree& token = *cursor.peek();
  if (token.is_ident()) return !token.is("as");
  if (token.is_group()) return !token.is_group(Delimiter::Brace);
  if (token.is_literal()) return false;
  if (cursor.peek_path_sep() || cursor.peek_arrow() || cursor.peek_lifetime()) return true;
  // `<` opens generic arguments or a qualified path; `<=` compares.
  if (token.is_punct('<')) return token.spacing == Spacing::Alone || !cursor.peek_punct('=', 1);
  return at_type_start && token.is_one_of({"&", "*", "!"});
}

// A type inside an expression, after `as` or the `->` of a closure: rustc reads the `<` after a
// path in it as generic arguments, never as a comparison, so in `x as Foo<A, B>` the comma does
// not end the expression.
void take_type_operand(Cursor& cursor, TokenStream& out) {
  bool at_type_start = true;
  while (!cursor.at_end() && continues_type_operand(cursor, at_type_start)) {
    if (cursor.peek_punct('<')) {
      take_angled(cursor, out);
      at_type_start = false;
      continue;
    }
    const TokenTree& token = *cursor.peek();
    bool keyword =
        token.is_ident() && token.is_one_of({"dyn", "mut", "const", "fn", "unsafe", "impl", "for"});
    at_type_start = keyword || token.is_punct('&') || token.is_punct('*') || cursor.peek_arrow() ||
                    cursor.peek_lifetime() || token.is("extern");
    if (token.is("extern") && cursor.peek(1) != nullptr && cursor.peek(1)->is_literal()) {
      cursor.take_into(out, 2);
      continue;
    }
    cursor.take_into(out, cursor.peek_lifetime() || unit_length(cursor) == 2 ? 2 : 1);
  }
}

// From the opening `|` of closure parameters up to and with the closing one, and the return
// type after them if there is one.
void take_closure_params(Cursor& cursor, TokenStream& out) {
  cursor.take_into(out);
  while (!cursor.at_end() && !cursor.peek_punct('|')) cursor.take_into(out);
  cursor.take_into(out);
  if (!cursor.peek_arrow()) return;
  cursor.take_into(out, 2);
  take_type_operand(cursor, out);
}

}  // namespace

TokenStream scan_angled(Cursor& cursor) {
  TokenStream out;
  take_angled(cursor, out);
  return out;
}

TokenStream scan_expression(Cursor& cursor) {
  TokenStream out;
  bool after_operand = false;
  while (!cursor.at_end() && !cursor.peek_punct(',')) {
    if (at_turbofish(cursor)) {
      cursor.take_into(out, 2);
      take_angled(cursor, out);
      after_operand = true;
    } else if (!after_operand && cursor.peek_punct('<')) {
      take_angled(cursor, out);
      after_operand = false;
    } else if (!after_operand && cursor.peek_punct('|')) {
      take_closure_params(cursor, out);
      after_operand = false;
    } else if (cursor.peek_ident("as")) {
      cursor.take_into(out);
      take_type_operand(cursor, out);
      after_operand = true;
    } else if (cursor.peek_ident("for") && cursor.peek_punct('<', 1)) {
      // The binder of a closure, `for<'a, 'b> |x| ..`.
      cursor.take_into(out);
      take_angled(cursor, out);
      after_operand = false;
    } else if (cursor.peek()->is_punct()) {
      after_operand = cursor.peek_punct('?');
      cursor.take_into(out, operator_length(cursor));
    } else {
      after_operand = ends_operand(*cursor.peek());
      cursor.take_into(out);
    }
  }
  return out;
}

}  // namespace tessivar::syntax
