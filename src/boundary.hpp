// The one place where exceptions stop: nothing may unwind into the Rust bridge, so every failure
// of a call becomes a TSV_PANIC result whose message rustc reports as the derive's failure.
#pragma once

#include <cstdint>
#include <exception>
#include <new>
#include <utility>

#include "src/exchange.h"
#include "src/exchange.hpp"
#include "src/messages.hpp"
#include "syntax/error.hpp"

namespace tessivar {

// Runs `body`, which fills `output` on success, and turns whatever it throws into TSV_PANIC.
// `output` must hold a valid (possibly empty) result before the call.
template <class F>
std::int32_t guarded(F&& body, TsvResult& output) noexcept {
  try {
    std::forward<F>(body)();
    return output.status;
  } catch (const syntax::Panic& panic) {
    exchange::encode_panic(output, panic.what());
  } catch (const std::bad_alloc&) {
    exchange::encode_panic(output, messages::kOutOfMemory);
  } catch (const std::exception& error) {
    exchange::encode_panic(output, messages::kInternalErrorPrefix, error.what());
  } catch (...) {
    exchange::encode_panic(output, messages::kInternalErrorPrefix, "unknown exception");
  }
  return output.status;
}

}  // namespace tessivar
