#include "syntax/ast.hpp"

namespace tessivar::syntax {

const TokenTree* sole_ident(const Type& type) {
  if (type.tokens.size() != 1) return nullptr;
  const TokenTree& token = type.tokens.front();
  if (!token.is_ident() || token.text == "_") return nullptr;
  return &token;
}

}  // namespace tessivar::syntax
