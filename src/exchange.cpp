#include "src/exchange.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>

#include "src/messages.hpp"

namespace tessivar::exchange {

namespace {

using syntax::Delimiter;
using syntax::Spacing;
using syntax::Span;
using syntax::TokenKind;
using syntax::TokenStream;
using syntax::TokenTree;

// Span handles cross the boundary unchanged, so the token layer's bit must be the format's.
static_assert(Span::kResolveAtCallSite == TSV_RESOLVE_AT_CALL_SITE);

constexpr std::size_t kNoRecord = std::numeric_limits<std::size_t>::max();

// ---- codes ----

// A code of the format beside the token layer's value for it. Both directions go through these
// tables, so a code the format does not define is refused when decoding, never cast.
template <class Value>
struct Code {
  std::uint8_t code;
  Value value;
};

constexpr Code<TokenKind> kKinds[] = {{TSV_IDENT, TokenKind::Ident},
                                      {TSV_PUNCT, TokenKind::Punct},
                                      {TSV_LITERAL, TokenKind::Literal},
                                      {TSV_GROUP, TokenKind::Group}};
constexpr Code<Spacing> kSpacings[] = {{TSV_ALONE, Spacing::Alone}, {TSV_JOINT, Spacing::Joint}};
constexpr Code<Delimiter> kDelimiters[] = {{TSV_PARENTHESIS, Delimiter::Parenthesis},
                                           {TSV_BRACE, Delimiter::Brace},
                                           {TSV_BRACKET, Delimiter::Bracket},
                                           {TSV_NO_DELIMITER, Delimiter::None}};

// The value of `code`, or null when the format defines no such code.
template <class Value, std::size_t N>
const Value* value_of(const Code<Value> (&table)[N], std::uint8_t code) {
  for (const Code<Value>& entry : table) {
    if (entry.code == code) return &entry.value;
  }
  return nullptr;
}

template <class Value, std::size_t N>
std::uint8_t code_of(const Code<Value> (&table)[N], Value value) {
  for (const Code<Value>& entry : table) {
    if (entry.value == value) return entry.code;
  }
  throw std::logic_error("a token the exchange format has no code for");
}

// ---- decoding ----

// Why one record cannot be read, or empty when it can. `remaining` counts the records that the
// enclosing group (or the whole stream) holds after this one.
std::string_view record_fault(const TsvToken& t, std::size_t remaining, const TsvStream& in) {
  const TokenKind* kind = value_of(kKinds, t.kind);
  if (kind == nullptr) return "unknown kind";
  if (t.span >= in.span_count) return "span handle out of range";
  if (std::uint64_t{t.text_offset} + t.text_len > in.text_len) return "text outside the buffer";
  switch (*kind) {
    case TokenKind::Ident:
    case TokenKind::Literal:
      if (t.detail != 0) return "detail must be 0";
      if (t.text_len == 0) return "empty text";
      break;
    case TokenKind::Punct:
      if (value_of(kSpacings, t.detail) == nullptr) return "spacing out of range";
      if (t.text_len != 1) return "punctuation must be one character";
      break;
    case TokenKind::Group:
      if (value_of(kDelimiters, t.detail) == nullptr) return "delimiter out of range";
      if (t.text_len != 0) return "a group has no text";
      if (t.descendants > remaining) return "group holds more records than remain";
      return {};
  }
  if (t.descendants != 0) return "only a group has descendants";
  return {};
}

Malformed malformed(std::string_view detail) {
  return {std::string(messages::kMalformedExchangePrefix) + std::string(detail)};
}

Malformed malformed_at(std::size_t index, std::string_view fault) {
  return malformed("record " + std::to_string(index) + ": " + std::string(fault));
}

std::optional<Malformed> buffer_fault(const TsvStream& in) {
  if (in.token_count > 0 && in.tokens == nullptr) return malformed("records missing");
  if (in.text_len > 0 && in.text == nullptr) return malformed("text missing");
  return std::nullopt;
}

// Checks every record; on success gives the index of the first group nested deeper than
// kMaxGroupDepth, if any. The whole buffer is checked even then, so a malformed buffer is never
// mistaken for deep input.
std::variant<std::optional<std::size_t>, Malformed> scan(const TsvStream& in) {
  if (auto fault = buffer_fault(in)) return *fault;
  std::optional<std::size_t> too_deep;
  std::vector<std::size_t> ends;  // one past the last record of each open group
  for (std::size_t i = 0; i < in.token_count; ++i) {
    while (!ends.empty() && ends.back() == i) ends.pop_back();
    const std::size_t limit = ends.empty() ? in.token_count : ends.back();
    const TsvToken& record = in.tokens[i];
    if (auto fault = record_fault(record, limit - i - 1, in); !fault.empty()) {
      return malformed_at(i, fault);
    }
    if (record.kind != TSV_GROUP) continue;
    if (ends.size() >= kMaxGroupDepth && !too_deep) too_deep = i;
    ends.push_back(i + 1 + record.descendants);
  }
  return too_deep;
}

// Only for a record that scan() accepted, so every code has its value.
TokenTree to_tree(const TsvToken& record, const TsvStream& in) {
  const std::string_view text(in.text + record.text_offset, record.text_len);
  const Span span(record.span);
  switch (*value_of(kKinds, record.kind)) {
    case TokenKind::Ident:
      return TokenTree::ident(text, span);
    case TokenKind::Punct:
      return TokenTree::punct(text[0], *value_of(kSpacings, record.detail), span);
    case TokenKind::Literal:
      return TokenTree::literal(text, span);
    case TokenKind::Group:
      break;
  }
  return TokenTree::group(*value_of(kDelimiters, record.detail), {}, span);
}

// How many trees the stream held in records [first, end) has at its own level, so that each
// stream is allocated once at its final size. Only for a buffer that scan() accepted.
std::size_t members(const TsvStream& in, std::size_t first, std::size_t end) {
  std::size_t count = 0;
  for (std::size_t i = first; i < end; i += 1 + in.tokens[i].descendants) ++count;
  return count;
}

// Rebuilds the nesting of a buffer that scan() accepted: open groups wait on a stack until
// their last record has been read.
TokenStream build(const TsvStream& in) {
  struct Open {
    TokenTree group;
    std::size_t end;
  };
  TokenStream top;
  top.reserve(members(in, 0, in.token_count));
  std::vector<Open> open;
  open.reserve(16);
  auto current = [&]() -> TokenStream& { return open.empty() ? top : open.back().group.stream; };
  auto close_until = [&](std::size_t index) {
    while (!open.empty() && open.back().end <= index) {
      TokenTree group = std::move(open.back().group);
      open.pop_back();
      current().push_back(std::move(group));
    }
  };
  for (std::size_t i = 0; i < in.token_count; ++i) {
    close_until(i);
    const TsvToken& record = in.tokens[i];
    TokenTree tree = to_tree(record, in);
    if (record.kind == TSV_GROUP) {
      const std::size_t end = i + 1 + record.descendants;
      tree.stream.reserve(members(in, i + 1, end));
      open.push_back({std::move(tree), end});
    } else {
      current().push_back(std::move(tree));
    }
  }
  close_until(in.token_count);
  return top;
}

// ---- encoding ----

std::uint32_t checked_u32(std::size_t value) {
  if (value > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("output stream too large for the token exchange");
  }
  return static_cast<std::uint32_t>(value);
}

std::uint8_t detail_of(const TokenTree& tree) {
  if (tree.is_punct()) return code_of(kSpacings, tree.spacing);
  if (tree.is_group()) return code_of(kDelimiters, tree.delimiter);
  return 0;
}

// Visits every tree in pre-order, numbering them as records; `close(record, next)` runs when
// the stream of the group numbered `record` is done and `next` records have been numbered.
template <class Visit, class Close>
void walk(const TokenStream& tokens, Visit visit, Close close) {
  struct Frame {
    const TokenStream* stream;
    std::size_t next;
    std::size_t record;  // the group that owns `stream`, kNoRecord at the top
  };
  std::vector<Frame> frames;
  frames.reserve(16);
  frames.push_back({&tokens, 0, kNoRecord});
  std::size_t count = 0;
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (frame.next == frame.stream->size()) {
      if (frame.record != kNoRecord) close(frame.record, count);
      frames.pop_back();
      continue;
    }
    const TokenTree& tree = (*frame.stream)[frame.next++];
    visit(tree, count);
    if (tree.is_group()) frames.push_back({&tree.stream, 0, count});
    ++count;
  }
}

struct Sizes {
  std::size_t records = 0;
  std::size_t text = 0;
};

// What the buffers must hold; refused up front when offsets would not fit 32 bits.
Sizes measure(const TokenStream& tokens) {
  Sizes sizes;
  walk(
      tokens,
      [&](const TokenTree& tree, std::size_t) {
        ++sizes.records;
        if (!tree.is_group()) sizes.text += tree.text.size();
      },
      [](std::size_t, std::size_t) {});
  checked_u32(sizes.records);
  checked_u32(sizes.text);
  return sizes;
}

TsvToken to_record(const TokenTree& tree, std::size_t text_offset) {
  TsvToken record{};
  record.kind = code_of(kKinds, tree.kind);
  record.detail = detail_of(tree);
  record.span = tree.span.handle();
  record.text_offset = static_cast<std::uint32_t>(text_offset);
  if (!tree.is_group()) record.text_len = static_cast<std::uint32_t>(tree.text.size());
  return record;
}

// Pre-order records written straight into `records`, their text into `text`; both were sized
// by measure(), so every offset and count fits 32 bits. A group's descendant count is filled in
// when its stream is done.
void fill(const TokenStream& tokens, TsvToken* records, char* text) {
  std::size_t text_size = 0;
  walk(
      tokens,
      [&](const TokenTree& tree, std::size_t index) {
        records[index] = to_record(tree, text_size);
        if (tree.is_group() || tree.text.empty()) return;
        std::memcpy(text + text_size, tree.text.data(), tree.text.size());
        text_size += tree.text.size();
      },
      [&](std::size_t record, std::size_t next) {
        records[record].descendants = static_cast<std::uint32_t>(next - record - 1);
      });
}

template <class T>
T* malloc_array(std::size_t count) {
  if (count == 0) return nullptr;
  void* memory = std::malloc(count * sizeof(T));
  if (memory == nullptr) throw std::bad_alloc();
  return static_cast<T*>(memory);
}

}  // namespace

Decoded decode(const TsvStream& input) {
  auto scanned = scan(input);
  if (auto* malformed = std::get_if<Malformed>(&scanned)) return std::move(*malformed);
  if (auto too_deep = std::get<0>(scanned)) {
    const Span span(input.tokens[*too_deep].span);
    return syntax::SpannedError{std::string(messages::kTooDeep), span, span};
  }
  return build(input);
}

void encode(const TokenStream& tokens, TsvResult& output) {
  const Sizes sizes = measure(tokens);
  TsvToken* records = malloc_array<TsvToken>(sizes.records);
  char* text = nullptr;
  try {
    text = malloc_array<char>(sizes.text);
    fill(tokens, records, text);
  } catch (...) {
    std::free(records);
    std::free(text);
    throw;
  }
  release(output);
  output.status = TSV_OK;
  output.tokens = records;
  output.token_count = sizes.records;
  output.text = text;
  output.text_len = sizes.text;
}

void encode_panic(TsvResult& output, std::string_view prefix, std::string_view detail) noexcept {
  release(output);
  output.status = TSV_PANIC;
  const std::size_t length = prefix.size() + detail.size();
  auto* message = static_cast<char*>(std::malloc(length == 0 ? 1 : length));
  if (message == nullptr) {
    // Handed out without allocating; release() recognises the one object by its address.
    output.text = const_cast<char*>(messages::kOutOfMemory);
    output.text_len = sizeof(messages::kOutOfMemory) - 1;
    return;
  }
  if (!prefix.empty()) std::memcpy(message, prefix.data(), prefix.size());
  if (!detail.empty()) std::memcpy(message + prefix.size(), detail.data(), detail.size());
  output.text = message;
  output.text_len = length;
}

void release(TsvResult& output) noexcept {
  std::free(output.tokens);
  if (output.text != messages::kOutOfMemory) std::free(output.text);
  output = TsvResult{};
}

}  // namespace tessivar::exchange
