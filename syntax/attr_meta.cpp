#include "syntax/attr_meta.hpp"

#include <cstddef>
#include <string>

#include "syntax/cursor.hpp"
#include "syntax/literal.hpp"
#include "syntax/messages.hpp"

namespace tessivar::syntax {

namespace {

// What the brackets hold. `macro_rules!` forwards a `$m:meta` written as `#[$m]` as brackets whose
// whole content is one invisible group (nested once per macro it passed through); that group's
// tokens are then the attribute's content, with their own spans.
const TokenStream& content(const Attribute& attr) {
  const TokenStream* tokens = &attr.bracket.stream;
  while (tokens->size() == 1 && tokens->front().is_group(Delimiter::None)) {
    tokens = &tokens->front().stream;
  }
  return *tokens;
}

// Index of the first token after the attribute's path (`a`, `::a`, `a::b::c`).
std::size_t path_end(const TokenStream& tokens) {
  std::size_t i = 0;
  if (is_path_separator_at(tokens, i)) i += 2;
  if (i < tokens.size() && tokens[i].is_ident()) ++i;
  // A separator counts only with an identifier behind it. For `a::b = "x"` the index goes from 1
  // to 4, the `=`; for `a::<` it stays at 1.
  while (is_path_separator_at(tokens, i) && i + 2 < tokens.size() && tokens[i + 2].is_ident()) {
    i += 3;
  }
  return i;
}

std::string path_text(const TokenStream& tokens) {
  std::string text;
  for (std::size_t i = 0; i < path_end(tokens); ++i) text += tokens[i].text;
  return text;
}

// A literal token, or the one literal inside an invisible group: `macro_rules!` hands a
// `$x:literal` (or `$x:expr`) fragment over wrapped that way.
const TokenTree* single_literal(const TokenTree& token) {
  const TokenTree* inner = token.sole_in_invisible_group();
  const TokenTree* literal = inner != nullptr ? inner : &token;
  return literal->is_literal() ? literal : nullptr;
}

const TokenTree* single_string_literal(const TokenTree& token) {
  const TokenTree* literal = single_literal(token);
  // The decoded string serves only as a test; the token itself is returned, with its span and
  // source spelling.
  if (literal == nullptr || !string_value(*literal).has_value()) return nullptr;
  return literal;
}

SpannedError error_at(const TokenTree& token, std::string message) {
  return SpannedError{std::move(message), token.span, token.span};
}

Result<TokenTree> read_single_string(const TokenTree& list) {
  const TokenStream& args = list.stream;
  if (args.empty()) return error_at(list, messages::unexpected_end(messages::kStringLiteral));
  const TokenTree* literal = single_string_literal(args.front());
  if (literal == nullptr) {
    return error_at(args.front(), messages::expected(messages::kStringLiteral));
  }
  if (args.size() > 1) return error_at(args[1], std::string(messages::kUnexpectedToken));
  return *literal;
}

}  // namespace

bool path_is(const Attribute& attr, std::string_view ident) {
  const TokenStream& tokens = content(attr);
  if (tokens.empty() || !tokens.front().is_ident() || tokens.front().text != ident) return false;
  if (is_path_separator_at(tokens, 1)) return false;
  return !(tokens.size() > 1 && tokens[1].is_punct('<'));
}

MetaForm meta_form(const Attribute& attr) {
  const TokenStream& tokens = content(attr);
  std::size_t after_path = path_end(tokens);
  if (after_path >= tokens.size()) return MetaForm::Path;
  const TokenTree& next = tokens[after_path];
  if (next.is_group() && !next.is_group(Delimiter::None)) return MetaForm::List;
  if (next.is_punct('=')) return MetaForm::NameValue;
  return MetaForm::Path;
}

const TokenTree* name_value_literal(const Attribute& attr) {
  if (meta_form(attr) != MetaForm::NameValue) return nullptr;
  const TokenStream& tokens = content(attr);
  std::size_t value_start = path_end(tokens) + 1;
  if (value_start + 1 != tokens.size()) return nullptr;
  return single_literal(tokens[value_start]);
}

Result<TokenTree> parse_string_argument(const Attribute& attr) {
  const TokenStream& tokens = content(attr);
  std::string path = path_text(tokens);
  switch (meta_form(attr)) {
    case MetaForm::Path:
      return SpannedError{messages::expected_arguments_in_parentheses(path), attr.bracket.span,
                          attr.bracket.span};
    case MetaForm::NameValue:
      return error_at(tokens[path_end(tokens)], messages::expected_parentheses(path));
    case MetaForm::List:
      break;
  }
  return read_single_string(tokens[path_end(tokens)]);
}

}  // namespace tessivar::syntax
