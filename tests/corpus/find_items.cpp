#include "tests/corpus/find_items.hpp"

#include <string_view>

namespace tessivar::corpus {

namespace {

using syntax::Delimiter;
using syntax::Spacing;
using syntax::TokenStream;
using syntax::TokenTree;

const TokenTree* at(const TokenStream& stream, std::size_t index) {
  return index < stream.size() ? &stream[index] : nullptr;
}

bool is_any_ident(const TokenTree* token) {
  return token != nullptr && token->is_ident();
}

// `union` is an item keyword only before a name and then `{` or `<`; `struct` and `enum` are
// keywords and need a name after them.
bool starts_item(const TokenStream& stream, std::size_t i) {
  const TokenTree& token = stream[i];
  if (!token.is_ident() || !is_any_ident(at(stream, i + 1))) return false;
  // The name of a lifetime, as in `&'union union<'union>`.
  if (i >= 1 && stream[i - 1].is_punct('\'')) return false;
  if (token.text == "struct" || token.text == "enum") return true;
  if (token.text != "union") return false;
  const TokenTree* after = at(stream, i + 2);
  return after != nullptr && (after->is_group(Delimiter::Brace) || after->is_punct('<'));
}

// Index of the first token of the item whose keyword is at `keyword`: back over the visibility
// and the outer attributes before it.
std::size_t item_start(const TokenStream& stream, std::size_t keyword) {
  std::size_t start = keyword;
  if (start >= 2 && stream[start - 1].is_group(Delimiter::Parenthesis) &&
      stream[start - 2].is("pub")) {
    start -= 2;
  } else if (start >= 1 && (stream[start - 1].is("pub") || stream[start - 1].is("crate"))) {
    start -= 1;
  }
  while (start >= 2 && stream[start - 1].is_group(Delimiter::Bracket) &&
         stream[start - 2].is_punct('#')) {
    start -= 2;
  }
  return start;
}

bool is_arrow_head(const TokenStream& stream, std::size_t i) {
  return i >= 1 && stream[i - 1].is_punct('-') && stream[i - 1].spacing == Spacing::Joint;
}

// One past the last token of the item: its body (a brace group outside angle brackets) or, for
// a struct, the `;` that ends a unit or tuple struct. Zero when the stream ends first.
std::size_t item_end(const TokenStream& stream, std::size_t keyword) {
  bool is_struct = stream[keyword].text == "struct";
  std::size_t angle_depth = 0;
  for (std::size_t i = keyword + 2; i < stream.size(); ++i) {
    const TokenTree& token = stream[i];
    if (token.is_punct('<')) ++angle_depth;
    if (token.is_punct('>') && angle_depth > 0 && !is_arrow_head(stream, i)) --angle_depth;
    if (angle_depth > 0) continue;
    // The braces of a macro call `m! {}` in a where clause are a type, not the body; after the
    // never type of `Fn() -> !` they are the body.
    bool macro_call = stream[i - 1].is_punct('!') && stream[i - 2].is_ident();
    bool body = token.is_group(Delimiter::Brace) && !macro_call;
    if (body || (is_struct && token.is_punct(';'))) return i + 1;
  }
  return 0;
}

// How many tokens from `i` on are a macro definition, whose body holds fragments and patterns
// rather than items, or an attribute; zero if neither starts at `i`.
std::size_t skipped_length(const TokenStream& stream, std::size_t i) {
  const TokenTree& token = stream[i];
  const TokenTree* next = at(stream, i + 1);
  if (token.is("macro_rules") && next != nullptr && next->is_punct('!') &&
      is_any_ident(at(stream, i + 2))) {
    return 3 + (at(stream, i + 3) != nullptr && stream[i + 3].is_group() ? 1 : 0);
  }
  if (token.is("macro") && is_any_ident(next)) {
    std::size_t length = 2;
    while (at(stream, i + length) != nullptr && stream[i + length].is_group() && length < 4) {
      ++length;
    }
    return length;
  }
  if (!token.is_punct('#') || next == nullptr) return 0;
  if (next->is_group()) return 2;
  bool inner = next->is_punct('!') && at(stream, i + 2) != nullptr && stream[i + 2].is_group();
  return inner ? 3 : 0;
}

// The group of a macro call `path!(..)`, `path![..]` or `path! { .. }` at `i`.
bool is_macro_call_body(const TokenStream& stream, std::size_t i) {
  return i >= 2 && stream[i].is_group() && stream[i - 1].is_punct('!') && stream[i - 2].is_ident();
}

void search(const TokenStream& stream, bool in_macro_call, std::vector<FoundItem>& found) {
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (std::size_t skip = skipped_length(stream, i)) {
      i += skip - 1;
      continue;
    }
    if (starts_item(stream, i)) {
      std::size_t end = item_end(stream, i);
      std::size_t start = item_start(stream, i);
      FoundItem item;
      item.unterminated = end == 0;
      item.in_macro_call = in_macro_call;
      item.tokens.assign(stream.begin() + start, end == 0 ? stream.end() : stream.begin() + end);
      found.push_back(std::move(item));
    }
    if (stream[i].is_group()) {
      search(stream[i].stream, in_macro_call || is_macro_call_body(stream, i), found);
    }
  }
}

}  // namespace

std::vector<FoundItem> find_items(const TokenStream& file) {
  std::vector<FoundItem> found;
  search(file, false, found);
  return found;
}

bool contains_dollar(const TokenStream& tokens) {
  for (const TokenTree& token : tokens) {
    if (token.is_punct('$')) return true;
    if (token.is_group() && contains_dollar(token.stream)) return true;
  }
  return false;
}

}  // namespace tessivar::corpus
