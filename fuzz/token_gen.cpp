/*
 * Turns fuzz bytes into a token tree with a small instruction loop: each step reads an opcode
 * byte, then the operands that opcode takes, and acts on a Builder. The Builder keeps a stack of
 * unfinished groups, and new tokens land in the innermost one. When the bytes run out, groups
 * still open are closed, and only then are spans numbered over the finished tree. The walks over
 * that tree use explicit stacks, so nesting costs them heap rather than call stack.
 */
#include "fuzz/token_gen.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "syntax/literal.hpp"
#include "tests/support/lexer.hpp"

namespace tessivar::fuzz {

namespace {

using syntax::Delimiter;
using syntax::Spacing;
using syntax::TokenStream;
using syntax::TokenTree;

// A little past the derive's own limit, so both sides of it are reached; deeper trees would
// only cost the harness its own stack when they are destroyed.
constexpr std::size_t kMaxGeneratedDepth = 600;

constexpr std::string_view kIdents[] = {
    "struct",
    "enum",
    "union",
    "pub",
    "crate",
    "in",
    "self",
    "super",
    "Self",
    "where",
    "for",
    "const",
    "impl",
    "dyn",
    "fn",
    "mut",
    "doc",
    "hidden",
    "tessivar",
    "ignore_extra_doc_attributes",
    "prefix_enum_doc_attributes",
    "r#type",
    "r#struct",
    "r#doc",
    "a",
    "b",
    "name",
    "T",
    "U",
    "u8",
    "String",
    "Vec",
    "_",
    "use",
    "as",
    "move",
    "static",
    "async",
    "dyn",
    "true",
};

constexpr char kPuncts[] = "#!<>:,;=+-*/&|^%@.?'$~";

constexpr std::string_view kLiterals[] = {
    R"("text")",
    R"("Hello {name}")",
    R"("{0:?} and {1}")",
    R"("{{}}")",
    R"("{")",
    R"("}")",
    R"("{a} {")",
    R"(r"raw {x}")",
    R"(r#"raw "# {0}"#)",
    R"("esc \n \u{1F600} \" {\u{7b}x}")",
    "\"line\\\n   continued {y}\"",
    R"("suffix {a}"x)",
    "1",
    "0x1f_u8",
    "1.5e3",
    "'c'",
    R"('\'')",
    R"(b"bytes")",
    R"(br"raw")",
    R"(c"cstr")",
    "b'x'",
};

template <class T, std::size_t N>
const T& pick(ByteReader& in, const T (&table)[N]) {
  return table[in.below(N)];
}

// A group joins its parent's stream only when it is closed; until then it and its tokens live in
// `open_`, outermost group first.
class Builder {
 public:
  void push(TokenTree tree) { current().push_back(std::move(tree)); }
  void push_all(TokenStream tokens) {
    for (auto& tree : tokens) push(std::move(tree));
  }

  void open(Delimiter delimiter) {
    // At the limit the request is dropped without a trace, so a later close ends the group that
    // was already open.
    if (open_.size() < kMaxGeneratedDepth) open_.push_back(TokenTree::group(delimiter, {}));
  }

  void close() {
    if (open_.empty()) return;
    // The group has to leave the stack before `push`, which would otherwise pick the group's own
    // stream as the destination.
    TokenTree group = std::move(open_.back());
    open_.pop_back();
    push(std::move(group));
  }

  TokenStream finish() {
    while (!open_.empty()) close();
    return std::move(top_);
  }

 private:
  TokenStream& current() { return open_.empty() ? top_ : open_.back().stream; }

  TokenStream top_;
  std::vector<TokenTree> open_;
};

// `#[doc = "<value>"]`, as the compiler passes a doc comment.
void push_doc(Builder& out, std::string_view value) {
  out.push(TokenTree::punct('#'));
  out.push(
      TokenTree::group(Delimiter::Bracket, {TokenTree::ident("doc"), TokenTree::punct('='),
                                            syntax::make_string_literal(value, syntax::Span())}));
}

// A snippet of Rust source; two bytes of length, then the text.
void push_source(Builder& out, ByteReader& in) {
  const std::size_t length = in.byte() | ((in.byte() & 0x0f) << 8);
  auto lexed = syntax::lex(in.bytes(length));
  // Text that does not lex adds nothing, though its bytes are spent.
  if (lexed.ok()) out.push_all(std::move(lexed->tokens));
}

void step(Builder& out, ByteReader& in) {
  // Reading the opcode consumes a byte whenever input is left, which guarantees that the loop in
  // `generate_tokens` ends.
  switch (in.below(8)) {
    case 0:
      return out.open(static_cast<Delimiter>(in.below(4)));
    case 1:
      return out.close();
    case 2:
      return out.push(TokenTree::ident(pick(in, kIdents)));
    case 3: {
      // The minus one leaves out the array's terminating NUL.
      const char c = kPuncts[in.below(sizeof kPuncts - 1)];
      return out.push(TokenTree::punct(c, in.below(2) ? Spacing::Joint : Spacing::Alone));
    }
    case 4:
      return out.push(TokenTree::literal(pick(in, kLiterals)));
    case 5: {
      // Literal text straight from the bytes: whatever the compiler might call a literal.
      const std::string_view text = in.bytes(1 + in.below(32));
      // At least one byte is asked for, but none comes back when the length byte was the last of
      // the input.
      if (!text.empty()) out.push(TokenTree::literal(text));
      return;
    }
    case 6:
      return push_doc(out, in.bytes(in.below(48)));
    default:
      return push_source(out, in);
  }
}

// A handle per token, without recursion.
void number_spans(TokenStream& tokens, std::uint32_t& next) {
  std::vector<TokenStream*> pending{&tokens};
  while (!pending.empty()) {
    TokenStream* stream = pending.back();
    pending.pop_back();
    // Groups are pushed last to first so that the first is popped first. A whole stream is
    // numbered before anything inside its groups: `a (b) c` starting from 2 gives a 2, the group
    // 3, c 4 and b 5, leaving `next` at 6.
    for (auto it = stream->rbegin(); it != stream->rend(); ++it) {
      if (it->is_group()) pending.push_back(&it->stream);
    }
    for (auto& tree : *stream) tree.span = syntax::Span(next++);
  }
}

}  // namespace

TokenStream generate_tokens(ByteReader& in, std::uint32_t& span_count) {
  Builder out;
  while (!in.done()) step(out, in);
  TokenStream tokens = out.finish();
  span_count = 2;
  number_spans(tokens, span_count);
  return tokens;
}

std::size_t group_depth(const TokenStream& tokens) {
  std::size_t deepest = 0;
  // A flat stream has depth 0, and an empty group already counts: `a (b [])` gives 2.
  std::vector<std::pair<const TokenStream*, std::size_t>> pending{{&tokens, 0}};
  while (!pending.empty()) {
    auto [stream, depth] = pending.back();
    pending.pop_back();
    if (depth > deepest) deepest = depth;
    for (const auto& tree : *stream) {
      if (tree.is_group()) pending.push_back({&tree.stream, depth + 1});
    }
  }
  return deepest;
}

}  // namespace tessivar::fuzz
