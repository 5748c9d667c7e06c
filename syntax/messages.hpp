// The parser's error texts that reach users beyond the parser: the helper attribute's panic
// carries them word for word, so the tests and fuzzers that recognise that panic build the
// texts they accept from here too. rustc's compile-fail cases in tests/ui pin the exact words.
#pragma once

#include <string>
#include <string_view>

namespace tessivar::syntax::messages {

inline constexpr std::string_view kUnexpectedToken = "unexpected token";
inline constexpr std::string_view kStringLiteral = "string literal";

// "expected <what>", at the token that is not what was wanted.
inline std::string expected(std::string_view what) {
  return "expected " + std::string(what);
}

// "unexpected end of input, expected <what>", where the tokens ran out before it.
inline std::string unexpected_end(std::string_view what) {
  return "unexpected end of input, expected " + std::string(what);
}

// `#[path]` where an argument list is wanted.
inline std::string expected_arguments_in_parentheses(std::string_view path) {
  return "expected attribute arguments in parentheses: #[" + std::string(path) + "(...)]";
}

// `#[path = ...]` where an argument list is wanted.
inline std::string expected_parentheses(std::string_view path) {
  return "expected parentheses: #[" + std::string(path) + "(...)]";
}

}  // namespace tessivar::syntax::messages
