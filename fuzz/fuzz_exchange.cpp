// Arbitrary record buffers at the C entry, as a broken or hostile bridge might write them. The
// buffers are allocated at their exact sizes, so AddressSanitizer reports any read past them;
// every buffer must come back as a result, never as a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/byte_reader.hpp"
#include "fuzz/check.hpp"
#include "src/exchange.h"
#include "src/exchange.hpp"
#include "src/messages.hpp"
#include "tests/support/entry.hpp"
#include "tests/support/outcome.hpp"

namespace tessivar::fuzz {
namespace {

// Small values mostly, so that valid records and groups that fit come up often; now and then
// the largest value, to reach the overflow checks.
std::uint32_t field(ByteReader& in, std::uint32_t bound) {
  const std::uint8_t b = in.byte();
  return b == 0xff ? 0xffff'ffffu : b % bound;
}

TsvToken record(ByteReader& in, std::uint32_t count, std::uint32_t text_len) {
  TsvToken t{};
  t.kind = in.below(5);
  t.detail = in.below(5);
  t.span = field(in, 40);
  t.text_offset = field(in, text_len + 2);
  t.text_len = field(in, 6);
  t.descendants = field(in, count + 2);
  return t;
}

void check_decoded(const TsvStream& input) {
  auto decoded = exchange::decode(input);
  auto* stream = std::get_if<syntax::TokenStream>(&decoded);
  if (stream == nullptr) return;
  const test::OwnedResult again(*stream);
  auto redecoded = exchange::decode(again.view(input.span_count));
  require(std::get_if<syntax::TokenStream>(&redecoded) != nullptr &&
              std::get<syntax::TokenStream>(redecoded) == *stream,
          "what decodes, encodes and decodes to the same stream");
}

// Beside the derive's own answers, a buffer the bridge could not have written is reported.
void check_entry(const TsvStream& input) {
  const test::Answer answer = test::call_entry(input);
  const bool malformed =
      answer.panicked() && answer.message.starts_with(messages::kMalformedExchangePrefix);
  const std::string unexpected =
      malformed ? answer.broken_promise : test::unexpected_answer(answer);
  require(unexpected.empty(), unexpected);
}

}  // namespace
}  // namespace tessivar::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessivar;
  fuzz::ByteReader in(data, size);
  const std::uint32_t count = in.below(48);
  const std::uint32_t text_len = in.below(64);
  const std::uint32_t span_count = in.byte();
  std::vector<TsvToken> records;
  records.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) records.push_back(fuzz::record(in, count, text_len));
  const std::string_view text_bytes = in.bytes(text_len);
  // Exactly as long as claimed: the rest of the input, padded with `x`.
  auto text = std::make_unique<char[]>(text_len);
  for (std::uint32_t i = 0; i < text_len; ++i) {
    text[i] = i < text_bytes.size() ? text_bytes[i] : 'x';
  }
  auto exact_records = std::make_unique<TsvToken[]>(count);
  for (std::uint32_t i = 0; i < count; ++i) exact_records[i] = records[i];
  const TsvStream input{count ? exact_records.get() : nullptr, count,
                        text_len ? text.get() : nullptr, text_len, span_count};
  fuzz::check_decoded(input);
  fuzz::check_entry(input);
  return 0;
}
