/*
 * Runs the derive through its C entry or directly and turns both outcomes into an Answer, so that
 * the two can be compared. On the C road the input is encoded into an OwnedResult, lent to
 * tessivar_derive as a view, and the output is decoded and its span handles checked. A check that
 * fails is recorded in `broken_promise` rather than thrown.
 */
#include "tests/support/entry.hpp"

#include <utility>
#include <variant>

#include "src/exchange.hpp"
#include "src/lib.hpp"
#include "syntax/error.hpp"

namespace tessivar::test {

OwnedResult::OwnedResult(const syntax::TokenStream& tokens) {
  exchange::encode(tokens, result_);
}

// `other` is left holding an empty result, so the two destructors never free the same buffers.
OwnedResult::OwnedResult(OwnedResult&& other) noexcept
    : result_(std::exchange(other.result_, TsvResult{})) {}

OwnedResult::~OwnedResult() {
  tessivar_free(&result_);
}

TsvStream OwnedResult::view(std::uint32_t span_count) const {
  return {result_.tokens, result_.token_count, result_.text, result_.text_len, span_count};
}

namespace {

// Whether every handle in `tokens`, the resolve-at-call-site bit aside, is one of the two fixed
// ones (call site, mixed site) or below `span_count`, the input's.
bool handles_below(const syntax::TokenStream& tokens, std::uint32_t span_count) {
  constexpr std::uint32_t kFixedHandles = 2;
  for (const auto& token : tokens) {
    // With a `span_count` of 5, handles 0 to 4 pass with or without the bit and 5 fails; with 0,
    // the fixed handles 0 and 1 still pass.
    auto handle = token.span.handle() & ~TSV_RESOLVE_AT_CALL_SITE;
    if (handle >= kFixedHandles && handle >= span_count) return false;
    if (!handles_below(token.stream, span_count)) return false;
  }
  return true;
}

}  // namespace

std::string OwnedResult::text() const {
  return result_.text_len == 0 ? std::string() : std::string(result_.text, result_.text_len);
}

Answer call_entry(const TsvStream& input) {
  OwnedResult result;
  Answer answer;
  answer.status = tessivar_derive(&input, result.get());
  if (answer.status == TSV_PANIC) {
    answer.message = result.text();
    if (result->token_count != 0) answer.broken_promise = "a panic carries no tokens";
    return answer;
  }
  if (answer.status != TSV_OK) {
    answer.broken_promise = "the status is TSV_OK or TSV_PANIC";
    return answer;
  }
  // The bound carries the bit so that handles which have it set also decode. That makes it looser
  // than `span_count`, hence the exact check by handles_below afterwards.
  auto decoded = exchange::decode(result.view(TSV_RESOLVE_AT_CALL_SITE | input.span_count));
  auto* stream = std::get_if<syntax::TokenStream>(&decoded);
  if (stream == nullptr) {
    answer.broken_promise = "the entry's output decodes";
    return answer;
  }
  answer.tokens = std::move(*stream);
  if (!handles_below(answer.tokens, input.span_count)) {
    answer.broken_promise = "output spans are the input's or the fixed ones";
  }
  return answer;
}

Answer through_entry(const syntax::TokenStream& input, std::uint32_t span_count) {
  const OwnedResult encoded(input);
  return call_entry(encoded.view(span_count));
}

Answer derive_directly(const syntax::TokenStream& input) {
  try {
    // Success leaves the message empty and a panic leaves the tokens empty, as in call_entry,
    // because Answer compares all its fields.
    return {TSV_OK, derive_error(input), {}, {}};
  } catch (const syntax::Panic& panic) {
    return {TSV_PANIC, {}, panic.what(), {}};
  }
}

}  // namespace tessivar::test
