// Printing nodes of the derive-input tree back to tokens. Printing a parsed node gives back the
// tokens it was parsed from.
#pragma once

#include "syntax/ast.hpp"

namespace tessivar::syntax {

void print(TokenStream& out, const DeriveInput& input);
void print(TokenStream& out, const Variant& variant);
void print(TokenStream& out, const Attribute& attr);
void print(TokenStream& out, const Fields& fields);
void print(TokenStream& out, const Generics& generics);  // parameters only, no where clause
// Nothing for an empty predicate list; otherwise `where` and the predicates with their commas.
void print(TokenStream& out, const WhereClause& where_clause);
void print(TokenStream& out, const WherePredicate& predicate);
void print(TokenStream& out, const Punctuated<Bound>& bounds);

// Punctuation copied from the input keeps the spacing it had before its successor there. Where the
// output puts another token after it, `Joint` would glue the two (`where T:;` given a bound printed
// `T:` before `::core`, read as `:::`), so such a seam makes the copy `Alone`; its span stays.
void make_alone(TokenTree& token);

template <class Node>
TokenStream to_tokens(const Node& node) {
  TokenStream out;
  print(out, node);
  return out;
}

// The split of generics for an implementation: `impl<...>` drops defaults and puts lifetimes
// first; `Type<...>` names the parameters bare.
void print_impl_generics(TokenStream& out, const Generics& generics);
void print_type_generics(TokenStream& out, const Generics& generics);

}  // namespace tessivar::syntax
