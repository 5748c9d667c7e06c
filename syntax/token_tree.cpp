// The special members of `TokenTree`, kept out of line and free of recursion (see token.hpp).
#include <utility>
#include <vector>

#include "syntax/token.hpp"

namespace tessivar::syntax {

namespace {

// Everything of `from` but its stream.
void copy_head(TokenTree& to, const TokenTree& from) {
  to.kind = from.kind;
  to.text = from.text;
  to.span = from.span;
  to.spacing = from.spacing;
  to.delimiter = from.delimiter;
}

// Fills `to` (empty) with a deep copy of `from`, one level of groups at a time.
void copy_stream(TokenStream& to, const TokenStream& from) {
  std::vector<std::pair<const TokenStream*, TokenStream*>> pending{{&from, &to}};
  while (!pending.empty()) {
    auto [source, target] = pending.back();
    pending.pop_back();
    // Reserved up front, so the addresses queued below stay valid.
    target->reserve(source->size());
    for (const TokenTree& token : *source) {
      copy_head(target->emplace_back(), token);
      if (!token.stream.empty()) pending.emplace_back(&token.stream, &target->back().stream);
    }
  }
}

}  // namespace

TokenTree::TokenTree() noexcept = default;
TokenTree::TokenTree(TokenTree&& other) noexcept = default;
TokenTree& TokenTree::operator=(TokenTree&& other) noexcept = default;

TokenTree::TokenTree(const TokenTree& other) {
  copy_head(*this, other);
  copy_stream(stream, other.stream);
}

TokenTree& TokenTree::operator=(const TokenTree& other) {
  if (this != &other) *this = TokenTree(other);
  return *this;
}

// The streams of nested groups move to a worklist before their owners go, so every token that is
// destroyed has an empty stream and the destructor never recurses. Should the worklist fail to
// grow, what is left is destroyed the ordinary, recursive way rather than not at all.
TokenTree::~TokenTree() {
  if (stream.empty()) return;
  try {
    std::vector<TokenStream> pending;
    pending.push_back(std::move(stream));
    while (!pending.empty()) {
      TokenStream current = std::move(pending.back());
      pending.pop_back();
      for (TokenTree& token : current) {
        if (!token.stream.empty()) pending.push_back(std::move(token.stream));
      }
    }
  } catch (...) {
  }
}

}  // namespace tessivar::syntax
