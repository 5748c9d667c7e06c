#include "tests/corpus/check_item.hpp"

#include <exception>
#include <string>

#include "syntax/parse.hpp"
#include "syntax/print.hpp"
#include "tests/support/entry.hpp"
#include "tests/support/outcome.hpp"

namespace tessivar::corpus {

namespace {

using syntax::Span;
using syntax::TokenStream;

// Beyond what any derive may answer: an item that parses must not get a parser error from the
// derive, which would mean that the two disagree about it; only the derive's own compile errors
// are expected.
std::optional<Problem> check_answer(const test::Answer& answer) {
  const std::string unexpected = test::unexpected_answer(answer);
  if (!unexpected.empty()) return Problem{"derive: " + unexpected, Span()};
  auto message = test::compile_error_message(answer.tokens);
  if (!message || test::is_derive_error(*message)) return std::nullopt;
  return Problem{"derive reported a parser error: " + *message, answer.tokens[0].span};
}

std::optional<Problem> check_derive(const TokenStream& item) {
  try {
    return check_answer(test::derive_directly(item));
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
    // Descends only when delimiter and span agree, which leaves the difference to the contents;
    // otherwise the group itself is the place to report.
    bool both_groups = printed[i].is_group() && input[i].is_group();
    if (both_groups && printed[i].delimiter == input[i].delimiter &&
        printed[i].span == input[i].span) {
      return first_difference(printed[i].stream, input[i].stream);
    }
    return input[i].span;
  }
  // Reached when one stream is the beginning of the other. Input `a b c` printed as `a` gives the
  // span of `c`, the last input token, not of the first one missing.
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
  // Spans and spacing count here too, so a token reprinted with the right text but a new span
  // fails. `parsed` stays true in that case, which lets the caller count the two stages apart.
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
