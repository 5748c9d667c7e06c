// The option flags, message reading, and the message records with their token writers.
#pragma once

#include <optional>
#include <vector>

#include "syntax/ast.hpp"
#include "syntax/error.hpp"

namespace tessivar::attr {

using syntax::Attribute;
using syntax::Result;
using syntax::TokenStream;
using syntax::TokenTree;

// One message: its string literal and the `, ident` arguments that follow it in `write!`.
struct Display {
  TokenTree format_literal;
  TokenStream argument_tokens;

  // Rewrites `{name}` / `{0}` shorthand into positional arguments, all or nothing (in fmt.cpp).
  void expand_shorthand();
  // Appends `write!(formatter, <literal> <arguments>)`.
  void to_tokens(TokenStream& out) const;
};

struct VariantDisplay {
  Display variant_message;
  std::optional<Display> enum_message;  // under `prefix_enum_doc_attributes` only

  void to_tokens(TokenStream& out) const;
};

struct AttrsHelper {
  bool ignore_extra_doc_attributes = false;
  bool prefix_enum_doc_attributes = false;

  AttrsHelper() = default;
  explicit AttrsHelper(const std::vector<Attribute>& item_attrs);

  Result<std::optional<Display>> display(const std::vector<Attribute>& attrs) const;
  Result<std::optional<VariantDisplay>> display_with_input(
      const std::vector<Attribute>& enum_attrs, const std::vector<Attribute>& variant_attrs) const;
};

}  // namespace tessivar::attr
