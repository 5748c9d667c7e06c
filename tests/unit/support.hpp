// Helpers shared by the unit tests: items written as Rust source, readable token dumps, and raw
// exchange records of nested groups.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "src/exchange.h"
#include "syntax/ast.hpp"
#include "syntax/token.hpp"

namespace tessivar::test {

// Lexes Rust source (doc comments become doc attributes as rustc passes them); every token tree
// gets its own span handle from 2 on, in source order. Fails the test on a lexing error.
syntax::TokenStream tokens(std::string_view source);

// Parses Rust source as a derive input; fails the test when it does not parse.
syntax::DeriveInput parse(std::string_view source);

// Source re-tokenized and printed, so expected text compares with spacing as rustc prints it.
std::string as_printed(std::string_view source);

// A whole `Display` implementation as printed: `head { fn fmt(..) -> .. { body } }`.
std::string expected_impl(std::string_view head, std::string_view body);

// Text of a stream with every span handle shown, e.g. `impl@0 Foo@3 {@0 }`; for exact checks.
std::string dump(const syntax::TokenStream& tokens);

// Exchange records of `depth` groups each holding the next, and nothing else; group i has span
// handle i + 2.
std::vector<TsvToken> nested_groups(std::size_t depth);

}  // namespace tessivar::test
