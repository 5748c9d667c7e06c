#include "syntax/parse_common.hpp"

#include <string>
#include <utility>

namespace tessivar::syntax {

Result<std::vector<Attribute>> parse_attributes(Cursor& cursor) {
  std::vector<Attribute> attrs;
  while (cursor.peek_punct('#')) {
    if (!cursor.peek_group(Delimiter::Bracket, 1)) {
      cursor.next();
      return cursor.expected("`[`");
    }
    // List-initialisation takes the `#` before the bracket group.
    attrs.push_back(Attribute{cursor.take(), cursor.take()});
  }
  return attrs;
}

namespace {

// The parenthesised restriction of `pub(..)`. A tuple field `pub (u8, u8)` is public and has a
// tuple type, so only `crate`, `self`, `super` alone and `in path` restrict.
bool is_restriction(const TokenTree& group) {
  if (!group.is_group(Delimiter::Parenthesis) || group.stream.empty()) return false;
  const TokenTree& first = group.stream.front();
  if (group.stream.size() == 1)
    return first.is_ident() && first.is_one_of({"crate", "self", "super"});
  return first.is_ident() && first.text == "in";
}

// Tokens of a visibility at the start of `tokens`, or 0 if there is none.
std::size_t visibility_length(const Cursor& cursor) {
  if (cursor.peek_ident("pub")) {
    const TokenTree* group = cursor.peek(1);
    return group != nullptr && is_restriction(*group) ? 2 : 1;
  }
  // The old `crate` visibility; `crate::Path` is a type of a tuple field.
  if (cursor.peek_ident("crate") && !cursor.peek_path_sep(1)) return 1;
  return 0;
}

bool is_visibility_group(const TokenTree& token) {
  if (!token.is_group(Delimiter::None)) return false;
  if (token.stream.empty()) return true;
  Cursor inner(token.stream, token.span);
  std::size_t length = visibility_length(inner);
  return length > 0 && length == token.stream.size();
}

}  // namespace

TokenStream parse_visibility(Cursor& cursor) {
  TokenStream vis;
  const TokenTree* token = cursor.peek();
  if (token != nullptr && is_visibility_group(*token) && cursor.peek(1) != nullptr) {
    cursor.take_into(vis);
    return vis;
  }
  cursor.take_into(vis, visibility_length(cursor));
  return vis;
}

const TokenTree* peek_ident(const Cursor& cursor) {
  const TokenTree* token = cursor.peek();
  if (token == nullptr) return nullptr;
  if (const TokenTree* inner = token->sole_in_invisible_group()) token = inner;
  return token->is_ident() ? token : nullptr;
}

Result<TokenTree> parse_ident(Cursor& cursor, NameGroup& group) {
  group.reset();
  const TokenTree* ident = peek_ident(cursor);
  if (ident == nullptr) return cursor.expected("identifier");
  if (ident == cursor.peek()) return cursor.take();
  TokenTree wrapper = cursor.take();
  group = wrapper.span;
  return std::move(wrapper.stream.front());
}

Result<TokenTree> parse_punct(Cursor& cursor, char c) {
  if (!cursor.peek_punct(c)) return cursor.expected(std::string("`") + c + "`");
  return cursor.take();
}

}  // namespace tessivar::syntax
