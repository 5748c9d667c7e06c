// What the derive may answer: the expansion wrapper, exactly the compile-error tokens, or a
// panic with one of the library's messages. The unit tests, the corpus run and the fuzzers all
// judge answers by these; what else each of them demands stays with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "syntax/token.hpp"
#include "tests/support/entry.hpp"

namespace tessivar::test {

// `#[allow(..)] const _: () = {..};`
bool is_wrapper(const syntax::TokenStream& tokens);
// The message of `::core::compile_error! { "message" }` when the tokens are exactly that, the
// message a plain string literal.
std::optional<std::string> compile_error_message(const syntax::TokenStream& tokens);
bool is_compile_error(const syntax::TokenStream& tokens);
// One of the compile errors that the derive itself reports, as opposed to the parser's.
bool is_derive_error(std::string_view message);
// One of the derive's panics, the helper attribute's with one of the parser's reasons.
bool is_known_panic(std::string_view message);

// Empty when `answer` is one the derive may give and the entry kept its promises; otherwise
// what is wrong with it.
std::string unexpected_answer(const Answer& answer);

}  // namespace tessivar::test
