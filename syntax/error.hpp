// Errors as values: a spanned error travels up unchanged and becomes compile-error tokens only at
// the entry. A panic is the one exception type, caught only at the boundary with Rust.
#pragma once

#include <stdexcept>
#include <string>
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

// An error over a node that prints as `tokens`: from its first token tree to its last.
SpannedError error_over(const TokenStream& tokens, std::string message);

template <class T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}             // NOLINT: implicit by design
  Result(SpannedError error) : v_(std::move(error)) {}  // NOLINT: implicit by design

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  SpannedError& error() { return std::get<1>(v_); }
  const SpannedError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, SpannedError> v_;
};

// The library's panic: the derive stops and rustc reports "proc-macro derive panicked" with this
// message.
class Panic : public std::runtime_error {
 public:
  explicit Panic(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tessivar::syntax
