// Dispatch, the expansion wrapper, where-clause generation and the two implementation generators.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "src/attr.hpp"
#include "syntax/ast.hpp"
#include "syntax/error.hpp"

namespace tessivar::expand {

using syntax::DeriveInput;
using syntax::Result;
using syntax::TokenStream;
using syntax::TokenTree;
using syntax::WhereClause;

Result<TokenStream> derive(const DeriveInput& input);
TokenStream specialization();

Result<TokenStream> impl_struct(const DeriveInput& input, const syntax::DataStruct& data);
Result<TokenStream> impl_enum(const DeriveInput& input, const syntax::DataEnum& data);

// `impl<..> ::core::fmt::Display for Name<..> where .. { fn fmt(..) -> .. { <body> } }`, shared
// by structs and enums.
TokenStream impl_display_head(const DeriveInput& input, const WhereClause& where_clause,
                              TokenStream method_body);

// One match arm for a variant, or "missing doc comment" over it.
Result<TokenStream> variant_arm(const syntax::Variant& variant,
                                std::optional<attr::VariantDisplay> display);

// Where clauses: a `::core::fmt::Display` bound for every type parameter without a trait bound.
using TypeParams = std::vector<const syntax::GenericParam*>;
struct BoundEntry {
  TokenTree ident;
  std::vector<syntax::Bound> trait_bounds;
};
// Keyed by identifier text; kept in declaration order so builds are reproducible.
using BoundMap = std::vector<BoundEntry>;

WhereClause generate_where_clause(const syntax::Generics& generics,
                                  const std::optional<WhereClause>& item_where_clause);
WhereClause new_empty_where_clause();
void ensure_where_clause_has_display_for_all_unconstrained_members(WhereClause& where_clause,
                                                                   const TypeParams& params);
BoundMap extract_trait_constraints_from_source(const WhereClause& where_clause,
                                               const TypeParams& params);
void ensure_display_in_where_clause_for_type(WhereClause& where_clause, TokenTree ident);
syntax::TypePredicate new_empty_where_type_predicate(TokenTree ident);
void add_display_constraint_to_type_predicate(syntax::TypePredicate& predicate);
void append_where_clause_type_predicate(WhereClause& where_clause, syntax::TypePredicate predicate);
syntax::TokenStream join_paths(const std::vector<std::string_view>& names);

}  // namespace tessivar::expand
