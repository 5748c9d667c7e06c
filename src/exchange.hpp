// The C++ side of the token exchange with the Rust bridge (layout in src/exchange.h).
//
// Decoding checks every record before it trusts it: a malformed buffer is a bug on one side of
// the boundary, and reading past its end inside the compiler's process would be far worse than
// reporting it. Neither direction recurses, so no input depth can exhaust the stack here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "src/exchange.h"
#include "syntax/error.hpp"
#include "syntax/token.hpp"

namespace tessivar::exchange {

// Deeper input is refused before any later stage walks it; a real item never comes close.
inline constexpr std::size_t kMaxGroupDepth = 512;

// A buffer the bridge could not have written: its records contradict each other or point
// outside the buffer.
struct Malformed {
  std::string message;
};

// The stream, a user-facing error (nesting too deep), or a malformed buffer.
using Decoded = std::variant<syntax::TokenStream, syntax::SpannedError, Malformed>;

Decoded decode(const TsvStream& input);

// Fills `output` with TSV_OK and freshly allocated records and text. Throws std::bad_alloc when
// memory runs out, std::length_error when the text does not fit 32-bit offsets, and
// std::logic_error for a token that the format has no code for; `output` is only written once
// everything is allocated and filled.
void encode(const syntax::TokenStream& tokens, TsvResult& output);

// TSV_PANIC with `prefix` followed by `detail` as the message. Never throws: when the message
// cannot be allocated, a fixed "out of memory" text (not owned, never freed) takes its place.
void encode_panic(TsvResult& output, std::string_view prefix,
                  std::string_view detail = {}) noexcept;

// Releases what encode or encode_panic allocated and leaves `output` empty.
void release(TsvResult& output) noexcept;

}  // namespace tessivar::exchange
