#include "syntax/ast.hpp"

namespace tessivar::syntax {

const TokenTree* sole_ident(const Type& type) {
  if (type.tokens.size() != 1) return nullptr;
  const TokenTree* token = &type.tokens.front();
  while (const TokenTree* inner = token->sole_in_invisible_group()) token = inner;
  if (!token->is_ident() || token->text == "_") return nullptr;
  return token;
}

WhereClause copy_of(const WhereClause& where_clause) {
  return where_clause;
}

void push_value(Punctuated<WherePredicate>& predicates, TypePredicate predicate) {
  predicates.push_value(std::move(predicate));
}

void push_value(Punctuated<Bound>& bounds, Bound bound) {
  bounds.push_value(std::move(bound));
}

void append_trait_bounds(std::vector<Bound>& into, const Punctuated<Bound>& bounds) {
  for (const auto& pair : bounds.pairs) {
    if (pair.value.kind == Bound::Kind::Trait) into.push_back(pair.value);
  }
}

}  // namespace tessivar::syntax
