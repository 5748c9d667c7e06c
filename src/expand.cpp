#include "src/expand.hpp"

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "src/messages.hpp"
#include "syntax/print.hpp"
#include "syntax/quote.hpp"

namespace tessivar::expand {

using syntax::Delimiter;
using syntax::Quote;
using syntax::Spacing;
using syntax::Span;

namespace {

// The stream a builder chain made, e.g. `taken(Quote().ident("a").punct(","))`.
TokenStream taken(Quote& quote) {
  return std::move(quote).take();
}

// `#[allow(...)]` with the given lint names, every token at the call site.
TokenStream allow_attribute(std::initializer_list<std::string_view> lints) {
  Quote lint_list;
  bool first = true;
  for (auto lint : lints) {
    if (!first) lint_list.punct(",");
    lint_list.ident(lint);
    first = false;
  }
  TokenStream allow = taken(Quote().ident("allow").group(Delimiter::Parenthesis, taken(lint_list)));
  return taken(Quote().punct("#").group(Delimiter::Bracket, std::move(allow)));
}

// `#[allow(...)] const _: () = { <items> };`, so the implementation adds no name to the user's
// scope and the lints it might trip stay quiet. Naming a `#[deprecated]` type in its own
// implementation is no use of it by the user, so `deprecated` is among them.
TokenStream wrap_in_anonymous_const(TokenStream items) {
  TokenStream block = specialization();
  syntax::append(block, std::move(items));
  Quote wrapper;
  wrapper
      .tokens(allow_attribute(
          {"non_upper_case_globals", "unused_attributes", "unused_qualifications", "deprecated"}))
      .ident("const")
      .ident("_")
      .punct(":")
      .group(Delimiter::Parenthesis, TokenStream{})
      .punct("=")
      .group(Delimiter::Brace, std::move(block))
      .punct(";");
  return taken(wrapper);
}

// A field name copied into a pattern keeps its location but resolves at the call site, where the
// `write!` arguments that refer to it resolve too; otherwise an item made by `macro_rules!` would
// bind names that the message's arguments cannot see.
TokenTree binding_for_named_field(const syntax::Field& field) {
  TokenTree ident = *field.ident;
  ident.span = ident.span.resolved_at_call_site();
  return ident;
}

// `_0`, `_1`, ...: the binding of the unnamed field at `index`.
TokenTree binding_for_unnamed_field(std::size_t index) {
  return TokenTree::ident("_" + std::to_string(index));
}

// The fields as a pattern group: `{ a, b }` for named fields, `(_0, _1)` for unnamed ones, and
// nothing for a unit shape.
TokenStream field_bindings(const syntax::Fields& fields) {
  using Kind = syntax::Fields::Kind;
  if (fields.kind == Kind::Unit) return {};
  Quote names;
  std::size_t index = 0;
  for (const auto& pair : fields.fields.pairs) {
    if (index > 0) names.punct(",");
    names.token(fields.kind == Kind::Named ? binding_for_named_field(pair.value)
                                           : binding_for_unnamed_field(index));
    ++index;
  }
  auto delimiter = fields.kind == Kind::Named ? Delimiter::Brace : Delimiter::Parenthesis;
  return taken(Quote().group(delimiter, taken(names)));
}

// What `let <pattern> = self;` binds: `Self { .. }`, `Self(..)`, or `_` for a unit struct.
TokenStream struct_binding_pattern(const syntax::Fields& fields) {
  if (fields.kind == syntax::Fields::Kind::Unit) return taken(Quote().ident("_"));
  return taken(Quote().ident("Self").tokens(field_bindings(fields)));
}

TokenStream struct_method_body(const syntax::Fields& fields, const attr::Display& message) {
  Quote body;
  body.tokens(allow_attribute({"unused_variables"}))
      .ident("let")
      .tokens(struct_binding_pattern(fields))
      .punct("=")
      .ident("self")
      .punct(";");
  TokenStream out = taken(body);
  message.to_tokens(out);
  return out;
}

TokenStream empty_enum_method_body() {
  auto message = "\"empty enums cannot be instantiated and thus cannot be printed\"";
  return taken(Quote()
                   .ident("unreachable")
                   .punct("!")
                   .group(Delimiter::Parenthesis, taken(Quote().literal(message))));
}

TokenStream match_method_body(TokenStream arms) {
  return taken(Quote()
                   .tokens(allow_attribute({"unused_variables"}))
                   .ident("match")
                   .ident("self")
                   .group(Delimiter::Brace, std::move(arms)));
}

// Every variant's arm, in declaration order. All messages are read before any missing one is
// reported, so a misuse panic on any variant takes precedence over the missing-message errors; the
// first variant without a message decides the error once one is reported.
struct EnumArms {
  TokenStream arms;  // `arm, arm, ..., arm,`: the last one has a comma too
  bool any_present = false;
  const syntax::Variant* first_missing = nullptr;
};

Result<EnumArms> read_arms(const attr::AttrsHelper& flags, const DeriveInput& input,
                           const syntax::DataEnum& data) {
  EnumArms out;
  for (const auto& pair : data.variants.pairs) {
    auto message = flags.display_with_input(input.attrs, pair.value.attrs);
    if (!message) return std::move(message.error());
    if (!message->has_value()) {
      if (out.first_missing == nullptr) out.first_missing = &pair.value;
      continue;
    }
    out.any_present = true;
    if (out.first_missing != nullptr) continue;
    auto arm = variant_arm(pair.value, std::move(*message));
    syntax::append(out.arms, std::move(*arm));
    out.arms.push_back(TokenTree::punct(','));
  }
  return out;
}

BoundEntry* find_entry(BoundMap& map, const TokenTree& ident) {
  for (auto& entry : map) {
    if (syntax::same_ident(entry.ident, ident)) return &entry;
  }
  return nullptr;
}

// Only called on type parameters.
const TokenTree& type_param_ident(const syntax::GenericParam& param) {
  return std::get<syntax::TypeParam>(param.kind).ident;
}

// The bounded type of a type predicate when it is exactly one plain identifier, e.g. `T` in
// `T: 'a`; nullptr for no predicate.
const TokenTree* predicate_subject(const syntax::TypePredicate* predicate) {
  return predicate == nullptr ? nullptr : syntax::sole_ident(predicate->bounded_type);
}

// The last token of a predicate's `: bounds`, the `:` itself when the list is empty.
TokenTree* last_token_of_bounds(syntax::TypePredicate& predicate) {
  if (predicate.bounds.empty()) return &predicate.colon;
  auto& last = predicate.bounds.pairs.back();
  if (last.punct) return &*last.punct;
  return last.value.tokens.empty() ? nullptr : &last.value.tokens.back();
}

}  // namespace

Result<TokenStream> derive(const DeriveInput& input) {
  auto implementation = [&]() -> Result<TokenStream> {
    if (const auto* data = std::get_if<syntax::DataStruct>(&input.data)) {
      return impl_struct(input, *data);
    }
    if (const auto* data = std::get_if<syntax::DataEnum>(&input.data)) {
      return impl_enum(input, *data);
    }
    return syntax::error_over(syntax::to_tokens(input), std::string(messages::kUnion));
  }();
  if (!implementation) return std::move(implementation.error());
  return wrap_in_anonymous_const(std::move(*implementation));
}

// What stands ahead of the implementation inside the anonymous constant: nothing.
TokenStream specialization() {
  return {};
}

Result<TokenStream> impl_struct(const DeriveInput& input, const syntax::DataStruct& data) {
  WhereClause where_clause = generate_where_clause(input.generics, input.generics.where_clause);
  attr::AttrsHelper flags(input.attrs);
  auto message = flags.display(input.attrs);
  if (!message) return std::move(message.error());
  if (!*message) return TokenStream{};
  return impl_display_head(input, where_clause, struct_method_body(data.fields, **message));
}

Result<TokenStream> impl_enum(const DeriveInput& input, const syntax::DataEnum& data) {
  WhereClause where_clause = generate_where_clause(input.generics, input.generics.where_clause);
  attr::AttrsHelper flags(input.attrs);
  auto arms = read_arms(flags, input, data);
  if (!arms) return std::move(arms.error());
  if (data.variants.empty()) {
    return impl_display_head(input, where_clause, empty_enum_method_body());
  }
  if (!arms->any_present) {
    return syntax::error_over(syntax::to_tokens(input), std::string(messages::kMissingDocComments));
  }
  if (arms->first_missing != nullptr) return variant_arm(*arms->first_missing, std::nullopt);
  return impl_display_head(input, where_clause, match_method_body(std::move(arms->arms)));
}

TokenStream impl_display_head(const DeriveInput& input, const WhereClause& where_clause,
                              TokenStream method_body) {
  // The parameter resolves at the mixed site so that a field named `formatter`, bound by the
  // pattern in the body, cannot shadow it; the `write!` calls name it with the same span.
  Quote parameters;
  parameters.punct("&")
      .ident("self")
      .punct(",")
      .ident("formatter", Span::mixed_site())
      .punct(":")
      .punct("&")
      .ident("mut")
      .path({"core", "fmt", "Formatter"});
  Quote method;
  method.ident("fn")
      .ident("fmt")
      .group(Delimiter::Parenthesis, taken(parameters))
      .punct("->")
      .path({"core", "fmt", "Result"})
      .group(Delimiter::Brace, std::move(method_body));

  TokenStream head = taken(Quote().ident("impl"));
  syntax::print_impl_generics(head, input.generics);
  syntax::make_alone(head.back());  // the item's `>`, now before `::core`
  syntax::append(head, taken(Quote().path({"core", "fmt", "Display"}).ident("for")));
  head.push_back(input.ident);
  syntax::print_type_generics(head, input.generics);
  syntax::print(head, where_clause);
  syntax::make_alone(head.back());  // the item's `>` or the where clause's end, before `{`
  head.push_back(TokenTree::group(Delimiter::Brace, taken(method)));
  return head;
}

Result<TokenStream> variant_arm(const syntax::Variant& variant,
                                std::optional<attr::VariantDisplay> display) {
  if (!display)
    return syntax::error_over(syntax::to_tokens(variant),
                              std::string(messages::kMissingVariantDocComment));
  TokenStream body;
  display->to_tokens(body);
  return taken(Quote()
                   .ident("Self")
                   .punct("::")
                   .token(variant.ident)
                   .tokens(field_bindings(variant.fields))
                   .punct("=>")
                   .group(Delimiter::Brace, std::move(body)));
}

WhereClause generate_where_clause(const syntax::Generics& generics,
                                  const std::optional<WhereClause>& item_where_clause) {
  WhereClause where_clause =
      item_where_clause ? syntax::copy_of(*item_where_clause) : new_empty_where_clause();
  TypeParams params;
  for (const auto& pair : generics.params.pairs) {
    if (pair.value.is_type()) params.push_back(&pair.value);
  }
  ensure_where_clause_has_display_for_all_unconstrained_members(where_clause, params);
  return where_clause;
}

WhereClause new_empty_where_clause() {
  return WhereClause{TokenTree::ident("where"), {}};
}

void ensure_where_clause_has_display_for_all_unconstrained_members(WhereClause& where_clause,
                                                                   const TypeParams& params) {
  // The map is complete before the clause changes, so a bound added for one parameter never
  // counts as a constraint of another.
  BoundMap constraints = extract_trait_constraints_from_source(where_clause, params);
  for (auto& entry : constraints) {
    if (entry.trait_bounds.empty()) {
      ensure_display_in_where_clause_for_type(where_clause, std::move(entry.ident));
    }
  }
}

BoundMap extract_trait_constraints_from_source(const WhereClause& where_clause,
                                               const TypeParams& params) {
  BoundMap map;
  for (const auto* param : params) {
    std::vector<syntax::Bound> declared;
    syntax::append_trait_bounds(declared, param->bounds);
    const TokenTree& ident = type_param_ident(*param);
    // A repeated name (which rustc rejects anyway) keeps one entry: the first key, the later
    // declaration's bounds.
    if (auto* entry = find_entry(map, ident)) {
      entry->trait_bounds = std::move(declared);
    } else {
      map.push_back(BoundEntry{ident, std::move(declared)});
    }
  }
  for (const auto& pair : where_clause.predicates.pairs) {
    const auto* predicate = std::get_if<syntax::TypePredicate>(&pair.value);
    const TokenTree* subject = predicate_subject(predicate);
    if (subject == nullptr) continue;
    if (auto* entry = find_entry(map, *subject)) {
      syntax::append_trait_bounds(entry->trait_bounds, predicate->bounds);
    }
  }
  return map;
}

void ensure_display_in_where_clause_for_type(WhereClause& where_clause, TokenTree ident) {
  for (auto& pair : where_clause.predicates.pairs) {
    auto* predicate = std::get_if<syntax::TypePredicate>(&pair.value);
    const TokenTree* subject = predicate_subject(predicate);
    if (subject != nullptr && syntax::same_ident(*subject, ident)) {
      add_display_constraint_to_type_predicate(*predicate);
      return;
    }
  }
  auto predicate = new_empty_where_type_predicate(std::move(ident));
  add_display_constraint_to_type_predicate(predicate);
  append_where_clause_type_predicate(where_clause, std::move(predicate));
}

syntax::TypePredicate new_empty_where_type_predicate(TokenTree ident) {
  syntax::TypePredicate predicate;
  predicate.bounded_type.tokens.push_back(std::move(ident));
  predicate.colon = TokenTree::punct(':');
  return predicate;
}

void add_display_constraint_to_type_predicate(syntax::TypePredicate& predicate) {
  syntax::Bound display{syntax::Bound::Kind::Trait, join_paths({"core", "fmt", "Display"})};
  auto& bounds = predicate.bounds;
  // What the added `::core` or `+` now follows: the `:` of an empty list (`where T:;` or
  // `where T:, U: Clone` left it `Joint`), a written trailing `+`, or the last bound's end.
  if (TokenTree* before = last_token_of_bounds(predicate)) syntax::make_alone(*before);
  if (!bounds.empty() && !bounds.trailing_punct()) bounds.push_punct(TokenTree::punct('+'));
  syntax::push_value(bounds, std::move(display));
}

void append_where_clause_type_predicate(WhereClause& where_clause,
                                        syntax::TypePredicate predicate) {
  auto& predicates = where_clause.predicates;
  if (!predicates.empty() && !predicates.trailing_punct()) {
    predicates.push_punct(TokenTree::punct(','));
  }
  syntax::push_value(predicates, std::move(predicate));
}

// `::a::b`, every `::` split into a call-site `:` and a mixed-site `:`.
syntax::TokenStream join_paths(const std::vector<std::string_view>& names) {
  if (names.empty()) throw syntax::Panic("assertion failed: !name_segments.is_empty()");
  TokenStream path;
  for (auto name : names) {
    path.push_back(TokenTree::punct(':', Spacing::Joint));
    path.push_back(TokenTree::punct(':', Spacing::Alone, Span::mixed_site()));
    path.push_back(TokenTree::ident(name));
  }
  return path;
}

}  // namespace tessivar::expand
