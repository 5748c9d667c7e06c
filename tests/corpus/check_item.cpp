#include "tests/corpus/check_item.hpp"

#include <array>
#include <string_view>

#include "src/lib.hpp"
#include "syntax/error.hpp"
#include "syntax/literal.hpp"
#include "syntax/parse.hpp"
#include "syntax/print.hpp"

namespace tessivar::corpus {

namespace {

using syntax::Delimiter;
using syntax::Span;
using syntax::TokenStream;
using syntax::TokenTree;

// Compile errors that the derive itself makes; a parser message here would mean that the
// derive and the parser disagree about the item.
constexpr std::array<std::string_view, 3> kDeriveErrors = {
    "Unions are not supported", "Missing doc comments", "missing doc comment"};

constexpr std::string_view kHelperPanicPrefix =
    "#[tessivar(\"foo\")] must contain string arguments: ";
constexpr std::array<std::string_view, 3> kPanics = {
    "not implemented",
    "Multi-line comments are disabled by default by tessivar. Please consider using block doc "
    "comments (/** */) or adding the #[ignore_extra_doc_attributes] attribute to your type next "
    "to the derive.",
    "Missing doc comment on enum with #[prefix_enum_doc_attributes]. Please remove the attribute "
    "or add a doc comment to the enum itself."};

bool is_known_panic(std::string_view message) {
  if (message.starts_with(kHelperPanicPrefix)) return true;
  for (std::string_view known : kPanics) {
    if (message == known) return true;
  }
  return false;
}

// `#[allow(..)] const _: () = { .. };`
bool is_wrapper(const TokenStream& out) {
  return out.size() == 9 && out[0].is_punct('#') && out[1].is_group(Delimiter::Bracket) &&
         !out[1].stream.empty() && out[1].stream[0].is("allow") && out[2].is("const") &&
         out[3].is("_") && out[4].is_punct(':') && out[5].is_group(Delimiter::Parenthesis) &&
         out[6].is_punct('=') && out[7].is_group(Delimiter::Brace) && out[8].is_punct(';');
}

// The message of `::core::compile_error! { "message" }`, if the output is exactly that.
std::optional<std::string> compile_error_message(const TokenStream& out) {
  if (out.size() != 8 || !out[5].is("compile_error") || !out[7].is_group(Delimiter::Brace) ||
      out[7].stream.size() != 1) {
    return std::nullopt;
  }
  return syntax::string_value(out[7].stream[0]);
}

std::optional<Problem> check_output(const TokenStream& out) {
  if (is_wrapper(out)) return std::nullopt;
  auto message = compile_error_message(out);
  if (!message) return Problem{"derive returned neither the wrapper nor a compile error", Span()};
  for (std::string_view known : kDeriveErrors) {
    if (*message == known) return std::nullopt;
  }
  return Problem{"derive reported a parser error: " + *message, out[0].span};
}

std::optional<Problem> check_derive(const TokenStream& item) {
  try {
    return check_output(derive_error(item));
  } catch (const syntax::Panic& panic) {
    if (is_known_panic(panic.what())) return std::nullopt;
    return Problem{std::string("derive panicked: ") + panic.what(), Span()};
  } catch (const std::exception& exception) {
    return Problem{std::string("derive threw: ") + exception.what(), Span()};
  } catch (...) {
    return Problem{"derive threw a non-standard exception", Span()};
  }
}

// Where two streams first differ, looking into groups; call-site if they only differ in length.
Span first_difference(const TokenStream& printed, const TokenStream& input) {
  for (std::size_t i = 0; i < printed.size() && i < input.size(); ++i) {
    if (printed[i] == input[i]) continue;
    bool both_groups = printed[i].is_group() && input[i].is_group();
    if (both_groups && printed[i].delimiter == input[i].delimiter &&
        printed[i].span == input[i].span) {
      return first_difference(printed[i].stream, input[i].stream);
    }
    return input[i].span;
  }
  return input.empty() ? Span() : input.back().span;
}

}  // namespace

ItemCheck check_item(const TokenStream& item) {
  ItemCheck check;
  auto parsed = syntax::parse_derive_input(item);
  if (!parsed) {
    check.problem = Problem{parsed.error().message, parsed.error().start};
    return check;
  }
  check.parsed = true;
  TokenStream printed = syntax::to_tokens(*parsed);
  if (printed != item) {
    check.problem =
        Problem{"printed tokens differ from the input", first_difference(printed, item)};
    return check;
  }
  check.round_tripped = true;
  check.problem = check_derive(item);
  return check;
}

}  // namespace tessivar::corpus
