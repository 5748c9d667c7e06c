// The two views of an item's generics that an implementation needs: `impl<...>` with every
// parameter as declared but without defaults, and `Type<...>` naming the parameters bare.
// Lifetimes go first in both, as rustc requires of the parameter list it reads back.
#include <variant>

#include "syntax/print.hpp"

namespace tessivar::syntax {

namespace {

using Pair = Punctuated<GenericParam>::Pair;

const TokenStream& lifetime_of(const GenericParam& param) {
  return std::get<LifetimeParam>(param.kind).lifetime;
}

void print_attrs(TokenStream& out, const GenericParam& param) {
  for (const auto& attr : param.attrs) print(out, attr);
}

void print_colon(TokenStream& out, const GenericParam& param) {
  out.push_back(param.colon ? *param.colon : TokenTree::punct(':'));
}

// `T: A + B` or `'a: 'b`; a declared `T:` with nothing after it prints as `T`.
void print_bounds_if_any(TokenStream& out, const GenericParam& param) {
  if (param.bounds.empty()) return;
  print_colon(out, param);
  print(out, param.bounds);
}

void print_impl_param(TokenStream& out, const GenericParam& param) {
  print_attrs(out, param);
  if (param.is_lifetime()) {
    append(out, lifetime_of(param));
    print_bounds_if_any(out, param);
  } else if (param.is_type()) {
    out.push_back(std::get<TypeParam>(param.kind).ident);
    print_bounds_if_any(out, param);
  } else {
    const auto& konst = std::get<ConstParam>(param.kind);
    out.push_back(konst.const_token);
    out.push_back(konst.ident);
    print_colon(out, param);
    append(out, konst.ty.tokens);
  }
}

void print_bare_param(TokenStream& out, const GenericParam& param) {
  if (param.is_lifetime()) {
    append(out, lifetime_of(param));
  } else if (param.is_type()) {
    out.push_back(std::get<TypeParam>(param.kind).ident);
  } else {
    out.push_back(std::get<ConstParam>(param.kind).ident);
  }
}

void print_comma_if_any(TokenStream& out, const Pair& pair) {
  if (pair.punct) out.push_back(*pair.punct);
}

// Lifetimes first, then type and const parameters, each with the comma it was declared with; a
// comma goes in between when the last lifetime had none and something follows it. What a parameter
// ends with may now meet a token it did not meet in the input (a default, attributes or bounds are
// left out, lifetimes move first: `<T: Into<u8>= u8>` gives `<T: Into<u8>>`), so it ends `Alone`.
template <class PrintParam>
void print_split(TokenStream& out, const Generics& generics, PrintParam print_param) {
  if (generics.params.empty()) return;
  out.push_back(generics.lt ? *generics.lt : TokenTree::punct('<'));
  bool separated = true;
  for (const auto& pair : generics.params.pairs) {
    if (!pair.value.is_lifetime()) continue;
    print_param(out, pair.value);
    make_alone(out.back());
    print_comma_if_any(out, pair);
    separated = pair.punct.has_value();
  }
  for (const auto& pair : generics.params.pairs) {
    if (pair.value.is_lifetime()) continue;
    if (!separated) out.push_back(TokenTree::punct(','));
    separated = true;
    print_param(out, pair.value);
    make_alone(out.back());
    print_comma_if_any(out, pair);
  }
  out.push_back(generics.gt ? *generics.gt : TokenTree::punct('>'));
}

}  // namespace

void print_impl_generics(TokenStream& out, const Generics& generics) {
  print_split(out, generics, print_impl_param);
}

void print_type_generics(TokenStream& out, const Generics& generics) {
  print_split(out, generics, print_bare_param);
}

}  // namespace tessivar::syntax
