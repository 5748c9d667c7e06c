// Token streams made from fuzz bytes, with every kind of token that the compiler can hand over:
// groups of all four delimiters (the invisible one included), keywords, raw identifiers and the
// names the derive looks for, punctuation with either spacing, literals of every kind, doc
// attributes, and whole lexed snippets so that the fuzzer can start from real items.
#pragma once

#include "fuzz/byte_reader.hpp"
#include "syntax/token.hpp"

namespace tessivar::fuzz {

// Every token gets its own span handle, counting from 2; the next free handle is
// returned in `span_count`.
syntax::TokenStream generate_tokens(ByteReader& in, std::uint32_t& span_count);

// The number of nested groups at the deepest point.
std::size_t group_depth(const syntax::TokenStream& tokens);

}  // namespace tessivar::fuzz
