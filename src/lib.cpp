#include "src/lib.hpp"

#include <utility>
#include <variant>

#include "src/boundary.hpp"
#include "src/exchange.hpp"
#include "src/expand.hpp"
#include "src/messages.hpp"
#include "syntax/error.hpp"
#include "syntax/parse.hpp"

namespace tessivar {

namespace {

// Parse and expansion errors both turn into tokens here, so callers get a stream either way.
syntax::TokenStream expand_parsed(const syntax::Result<syntax::DeriveInput>& tree) {
  if (!tree) return syntax::to_compile_error(tree.error());
  auto expanded = expand::derive(*tree);
  if (!expanded) return syntax::to_compile_error(expanded.error());
  return std::move(*expanded);
}

}  // namespace

syntax::TokenStream derive_error(const syntax::TokenStream& input) {
  return expand_parsed(syntax::parse_derive_input(input));
}

syntax::TokenStream derive_error(syntax::TokenStream&& input) {
  return expand_parsed(syntax::parse_derive_input(std::move(input)));
}

namespace {

void derive_into(const TsvStream& input, TsvResult& output) {
  auto decoded = exchange::decode(input);
  if (auto* malformed = std::get_if<exchange::Malformed>(&decoded)) {
    exchange::encode_panic(output, malformed->message);
    return;
  }
  if (auto* error = std::get_if<syntax::SpannedError>(&decoded)) {
    exchange::encode(syntax::to_compile_error(*error), output);
    return;
  }
  exchange::encode(derive_error(std::move(std::get<syntax::TokenStream>(decoded))), output);
}

}  // namespace

}  // namespace tessivar

extern "C" std::int32_t tessivar_derive(const TsvStream* input, TsvResult* output) noexcept {
  if (output == nullptr) return TSV_PANIC;
  *output = TsvResult{};
  if (input == nullptr) {
    tessivar::exchange::encode_panic(*output, tessivar::messages::kMalformedExchangePrefix,
                                     "no input");
    return TSV_PANIC;
  }
  return tessivar::guarded([&] { tessivar::derive_into(*input, *output); }, *output);
}

extern "C" void tessivar_free(TsvResult* output) noexcept {
  if (output != nullptr) tessivar::exchange::release(*output);
}
