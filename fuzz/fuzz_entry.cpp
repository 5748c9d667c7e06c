// The whole derive on generated token streams, through the C entry as rustc reaches it and
// through derive_error directly. Every answer must be the wrapper, a compile error, or a known
// panic; and whenever the parser accepts, printing its tree gives back the input exactly, and
// the same item with its attributes forwarded as `macro_rules!` does gets the same answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "fuzz/byte_reader.hpp"
#include "fuzz/check.hpp"
#include "fuzz/outcome.hpp"
#include "fuzz/token_gen.hpp"
#include "src/exchange.h"
#include "src/exchange.hpp"
#include "src/lib.hpp"
#include "syntax/error.hpp"
#include "syntax/parse.hpp"
#include "syntax/print.hpp"

namespace tessivar::fuzz {
namespace {

struct Answer {
  bool panicked = false;
  syntax::TokenStream tokens;
  std::string message;

  friend bool operator==(const Answer&, const Answer&) = default;
};

Answer through_entry(const syntax::TokenStream& input, std::uint32_t span_count) {
  TsvResult encoded{};
  exchange::encode(input, encoded);
  const TsvStream view{encoded.tokens, encoded.token_count, encoded.text, encoded.text_len,
                       span_count};
  TsvResult result{};
  const std::int32_t status = tessivar_derive(&view, &result);
  exchange::release(encoded);
  Answer answer;
  if (status == TSV_OK) {
    // Output spans are input handles, the two fixed ones, or either with the resolve bit.
    auto decoded = exchange::decode({result.tokens, result.token_count, result.text,
                                     result.text_len, TSV_RESOLVE_AT_CALL_SITE | span_count});
    auto* stream = std::get_if<syntax::TokenStream>(&decoded);
    require(stream != nullptr, "the entry's output decodes");
    if (stream) answer.tokens = std::move(*stream);
  } else {
    require(status == TSV_PANIC, "status is TSV_OK or TSV_PANIC");
    require(result.token_count == 0, "a panic carries no tokens");
    answer = {true, {}, std::string(result.text, result.text_len)};
  }
  tessivar_free(&result);
  return answer;
}

Answer direct(const syntax::TokenStream& input) {
  try {
    return {false, derive_error(input), {}};
  } catch (const syntax::Panic& panic) {
    return {true, {}, panic.what()};
  }
}

// `#[$m]` for a `$m:meta`: the brackets hold one invisible group around the content.
void forward(std::vector<syntax::Attribute>& attrs) {
  for (auto& attr : attrs) {
    auto content = syntax::TokenTree::group(syntax::Delimiter::None, std::move(attr.bracket.stream),
                                            attr.bracket.span);
    attr.bracket.stream = {std::move(content)};
  }
}

// The item again, each attribute of the item and of its variants forwarded.
syntax::TokenStream with_forwarded_attributes(syntax::DeriveInput item) {
  forward(item.attrs);
  if (auto* data = std::get_if<syntax::DataEnum>(&item.data)) {
    for (auto& pair : data->variants.pairs) forward(pair.value.attrs);
  }
  return syntax::to_tokens(item);
}

void check_answer(const Answer& answer) {
  if (answer.panicked) {
    require(is_known_panic(answer.message), "a panic has one of the known messages");
  } else {
    require(is_wrapper(answer.tokens) || is_compile_error(answer.tokens),
            "the output is the wrapper or a compile error");
  }
}

}  // namespace
}  // namespace tessivar::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessivar;
  fuzz::ByteReader in(data, size);
  std::uint32_t span_count = 0;
  const syntax::TokenStream input = fuzz::generate_tokens(in, span_count);

  const fuzz::Answer entry = fuzz::through_entry(input, span_count);
  fuzz::check_answer(entry);
  if (fuzz::group_depth(input) > exchange::kMaxGroupDepth) return 0;

  fuzz::require(fuzz::direct(input) == entry, "derive_error answers as the entry does");
  auto parsed = syntax::parse_derive_input(input);
  if (parsed.ok()) {
    fuzz::require(syntax::to_tokens(*parsed) == input, "printing the parsed tree gives its input");
    fuzz::require(fuzz::direct(fuzz::with_forwarded_attributes(std::move(*parsed))) == entry,
                  "forwarded attributes are read as written");
  }
  return 0;
}
