// Reading attributes: the path test and the argument forms. Each reads the attribute's content:
// the tokens in its brackets or, when those are exactly one invisible group (a forwarded
// `$m:meta`), the tokens in that group.
#pragma once

#include <string_view>

#include "syntax/ast.hpp"
#include "syntax/error.hpp"

namespace tessivar::syntax {

// True when the path is exactly this one identifier: no leading `::`, one segment, no generic
// arguments; whatever follows the path.
bool path_is(const Attribute& attr, std::string_view ident);

enum class MetaForm { Path, List, NameValue };
MetaForm meta_form(const Attribute& attr);

// For `#[name = value]`: the value's literal token when the value is exactly one literal,
// looking through an invisible group that holds exactly that literal (as `macro_rules!` passes a
// fragment); nullptr otherwise.
const TokenTree* name_value_literal(const Attribute& attr);

// The argument list (parentheses, brackets or braces) read as exactly one string literal, looking
// through an invisible group that holds exactly one string literal. The errors, with their texts
// from syntax/messages.hpp:
//   `#[name]`         expected_arguments_in_parentheses(name)
//   `#[name = ...]`   expected_parentheses(name)
//   empty list        unexpected_end(kStringLiteral)
//   not a string lit. expected(kStringLiteral)
//   more tokens       kUnexpectedToken
Result<TokenTree> parse_string_argument(const Attribute& attr);

}  // namespace tessivar::syntax
