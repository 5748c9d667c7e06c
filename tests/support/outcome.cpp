/*
 * Judges an answer of the derive by comparing token streams position by position and panic texts
 * with the library's message constants. unexpected_answer joins the checks: a broken promise is
 * reported first, then a panic is judged by its message, and otherwise the tokens must be the
 * wrapper or a compile error.
 */
#include "tests/support/outcome.hpp"

#include "src/messages.hpp"
#include "syntax/error.hpp"
#include "syntax/literal.hpp"
#include "syntax/messages.hpp"

namespace tessivar::test {

namespace {

using syntax::Delimiter;
using syntax::Spacing;

bool is_punct(const syntax::TokenTree& token, char c, Spacing spacing) {
  return token.is_punct(c) && token.spacing == spacing;
}

// The parser's errors that can reach the helper-attribute panic, for the attribute `tessivar`,
// in the debug form the panic gives them.
bool is_helper_reason(std::string_view reason) {
  namespace parser = syntax::messages;
  const std::string reasons[] = {
      parser::expected_arguments_in_parentheses("tessivar"),
      parser::expected_parentheses("tessivar"),
      parser::unexpected_end(parser::kStringLiteral),
      parser::expected(parser::kStringLiteral),
      std::string(parser::kUnexpectedToken),
  };
  // The panic carries the reason in debug form, so each message is brought into that form before
  // the comparison; the bare text would not match.
  for (const std::string& known : reasons) {
    if (reason == syntax::debug_form(syntax::SpannedError{known, {}, {}})) return true;
  }
  return false;
}

}  // namespace

bool is_wrapper(const syntax::TokenStream& t) {
  // The size test must come first, since it keeps the fixed indexes in range; the emptiness test
  // guards `stream[0]` in the same way. What the braces hold is not looked at, so an expansion
  // without any items passes too.
  return t.size() == 9 && is_punct(t[0], '#', Spacing::Alone) &&
         t[1].is_group(Delimiter::Bracket) && !t[1].stream.empty() && t[1].stream[0].is("allow") &&
         t[2].is("const") && t[3].is("_") && is_punct(t[4], ':', Spacing::Alone) &&
         t[5].is_group(Delimiter::Parenthesis) && t[5].stream.empty() &&
         is_punct(t[6], '=', Spacing::Alone) && t[7].is_group(Delimiter::Brace) &&
         is_punct(t[8], ';', Spacing::Alone);
}

std::optional<std::string> compile_error_message(const syntax::TokenStream& t) {
  // `::` is two puncts, the first Joint and the second Alone, so `: :` written apart does not
  // match.
  if (t.size() == 8 && is_punct(t[0], ':', Spacing::Joint) && is_punct(t[1], ':', Spacing::Alone) &&
      t[2].is("core") && is_punct(t[3], ':', Spacing::Joint) &&
      is_punct(t[4], ':', Spacing::Alone) && t[5].is("compile_error") &&
      is_punct(t[6], '!', Spacing::Alone) && t[7].is_group(Delimiter::Brace) &&
      t[7].stream.size() == 1) {
    // A sole token without a string value gives no message, and is_compile_error then answers
    // false as well.
    return syntax::string_value(t[7].stream[0]);
  }
  return std::nullopt;
}

bool is_compile_error(const syntax::TokenStream& tokens) {
  return compile_error_message(tokens).has_value();
}

bool is_derive_error(std::string_view message) {
  return message == messages::kUnion || message == messages::kMissingDocComments ||
         message == messages::kMissingVariantDocComment;
}

bool is_known_panic(std::string_view message) {
  if (message == messages::kNotImplemented || message == messages::kMultiLine ||
      message == messages::kPrefixWithoutEnumMessage) {
    return true;
  }
  // The rest after the prefix must equal a whole reason, so a known prefix with an unknown reason
  // is still an unknown panic.
  return message.starts_with(messages::kHelperArgumentsPrefix) &&
         is_helper_reason(message.substr(messages::kHelperArgumentsPrefix.size()));
}

std::string unexpected_answer(const Answer& answer) {
  if (!answer.broken_promise.empty()) return "the entry broke a promise: " + answer.broken_promise;
  if (answer.panicked()) {
    if (is_known_panic(answer.message)) return {};
    return "a panic with an unknown message: " + answer.message;
  }
  if (is_wrapper(answer.tokens) || is_compile_error(answer.tokens)) return {};
  return "the output is neither the wrapper nor a compile error";
}

}  // namespace tessivar::test
