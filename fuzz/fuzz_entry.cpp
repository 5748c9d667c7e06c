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
#include "fuzz/token_gen.hpp"
#include "src/exchange.hpp"
#include "syntax/parse.hpp"
#include "syntax/print.hpp"
#include "tests/support/entry.hpp"
#include "tests/support/outcome.hpp"

namespace tessivar::fuzz {
namespace {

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

}  // namespace
}  // namespace tessivar::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessivar;
  fuzz::ByteReader in(data, size);
  std::uint32_t span_count = 0;
  const syntax::TokenStream input = fuzz::generate_tokens(in, span_count);

  const test::Answer entry = test::through_entry(input, span_count);
  const std::string unexpected = test::unexpected_answer(entry);
  fuzz::require(unexpected.empty(), unexpected);
  if (fuzz::group_depth(input) > exchange::kMaxGroupDepth) return 0;

  fuzz::require(test::derive_directly(input) == entry, "derive_error answers as the entry does");
  auto parsed = syntax::parse_derive_input(input);
  if (parsed.ok()) {
    fuzz::require(syntax::to_tokens(*parsed) == input, "printing the parsed tree gives its input");
    fuzz::require(
        test::derive_directly(fuzz::with_forwarded_attributes(std::move(*parsed))) == entry,
        "forwarded attributes are read as written");
  }
  return 0;
}
