// Errors as values: a spanned error travels up unchanged and becomes compile-error tokens only at
// the entry. A panic is the one exception type, caught only at the boundary with Rust.
#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "syntax/token.hpp"

namespace tessivar::syntax {

struct SpannedError {
  std::string message;
  Span start;
  Span end;

  friend bool operator==(const SpannedError&, const SpannedError&) = default;
};

// `::core::compile_error! { "message" }`, the path and `!` at the start span, the group and its
// literal at the end span.
TokenStream to_compile_error(const SpannedError& error);

// The error in its debug form: Error("message") with the message quoted and escaped.
std::string debug_form(const SpannedError& error);

// An error over a node that prints as `tokens`: from its first token tree to its last, passing
// over empty invisible groups.
SpannedError error_over(const TokenStream& tokens, std::string message);

// A value or an error. Hand-made rather than a `std::variant`, whose copy, move and destruction
// machinery made up much of the compile time of every parser file; `value()` and `error()` on the
// other alternative still throw `std::bad_variant_access`.
template <class T>
class Result {
 public:
  Result(T value) : ok_(true) { new (&value_) T(std::move(value)); }  // NOLINT: implicit by design
  Result(SpannedError error) : ok_(false) {                           // NOLINT: implicit by design
    new (&error_) SpannedError(std::move(error));
  }
  Result(const Result& other) : ok_(other.ok_) {
    if (ok_) {
      new (&value_) T(other.value_);
    } else {
      new (&error_) SpannedError(other.error_);
    }
  }
  Result(Result&& other) noexcept(std::is_nothrow_move_constructible_v<T>) : ok_(other.ok_) {
    if (ok_) {
      new (&value_) T(std::move(other.value_));
    } else {
      new (&error_) SpannedError(std::move(other.error_));
    }
  }
  Result& operator=(const Result& other) {
    if (this != &other) *this = Result(other);
    return *this;
  }
  Result& operator=(Result&& other) noexcept {
    // Destroyed first, then rebuilt in place: a throwing move would leave nothing to destroy.
    static_assert(std::is_nothrow_move_constructible_v<T>);
    if (this != &other) {
      destroy();
      new (this) Result(std::move(other));
    }
    return *this;
  }
  ~Result() { destroy(); }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok(); }
  T& value() { return ok_ ? value_ : wrong_alternative<T>(); }
  const T& value() const { return ok_ ? value_ : wrong_alternative<const T>(); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  SpannedError& error() { return ok_ ? wrong_alternative<SpannedError>() : error_; }
  const SpannedError& error() const {
    return ok_ ? wrong_alternative<const SpannedError>() : error_;
  }

 private:
  template <class U>
  [[noreturn]] static U& wrong_alternative() {
    throw std::bad_variant_access();
  }

  void destroy() noexcept {
    if (ok_) {
      value_.~T();
    } else {
      error_.~SpannedError();
    }
  }

  union {
    T value_;
    SpannedError error_;
  };
  bool ok_;
};

// The library's panic: the derive stops and rustc reports "proc-macro derive panicked" with this
// message.
class Panic : public std::runtime_error {
 public:
  explicit Panic(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tessivar::syntax
