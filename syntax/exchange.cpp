/*
 * Converts token streams to and from the flat records of the C interface. decode() first lets
 * scan() check the whole buffer, then has build() restore the nesting, so build() and to_tree()
 * index and cast without checks of their own. encode() goes the other way: flatten() fills C++
 * containers, and malloc'd copies of them are handed to the TsvResult. Both encoders call
 * release() on the output before filling it, so the result passed in must be zeroed or hold an
 * earlier result.
 */
#include "syntax/exchange.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>

namespace tessivar::syntax {

namespace {

// Handed out when not even a panic message can be allocated; release() recognises it.
constexpr char kOutOfMemory[] = "out of memory";

constexpr std::size_t kNoRecord = std::numeric_limits<std::size_t>::max();

// ---- decoding ----

// Why one record cannot be read, or empty when it can. `remaining` counts the records that the
// enclosing group (or the whole stream) holds after this one.
std::string_view record_fault(const TsvToken& t, std::size_t remaining, const TsvStream& in) {
  if (t.kind > TSV_GROUP) return "unknown kind";
  if (t.span >= in.span_count) return "span handle out of range";
  // Widened to 64 bits before adding: offset 4294967295 with length 2 would wrap to 1 in 32 bits
  // and pass.
  if (std::uint64_t{t.text_offset} + t.text_len > in.text_len) return "text outside the buffer";
  switch (t.kind) {
    case TSV_IDENT:
    case TSV_LITERAL:
      if (t.detail != 0) return "detail must be 0";
      if (t.text_len == 0) return "empty text";
      break;
    case TSV_PUNCT:
      if (t.detail > 1) return "spacing out of range";
      if (t.text_len != 1) return "punctuation must be one character";
      break;
    default:  // TSV_GROUP
      if (t.detail > 3) return "delimiter out of range";
      if (t.text_len != 0) return "a group has no text";
      // `remaining` stops at the end of the enclosing group, so an inner group cannot reach past
      // its parent.
      if (t.descendants > remaining) return "group holds more records than remain";
      return {};
  }
  if (t.descendants != 0) return "only a group has descendants";
  return {};
}

MalformedExchange malformed_at(std::size_t index, std::string_view fault) {
  return {"malformed token exchange: record " + std::to_string(index) + ": " + std::string(fault)};
}

std::optional<MalformedExchange> buffer_fault(const TsvStream& in) {
  // A null pointer is accepted as long as its count is zero.
  if (in.token_count > 0 && in.tokens == nullptr) {
    return MalformedExchange{"malformed token exchange: records missing"};
  }
  if (in.text_len > 0 && in.text == nullptr) {
    return MalformedExchange{"malformed token exchange: text missing"};
  }
  return std::nullopt;
}

// Checks every record; on success gives the index of the first group nested deeper than
// kMaxGroupDepth, if any. The whole buffer is checked even then, so a malformed buffer is never
// mistaken for deep input.
std::variant<std::optional<std::size_t>, MalformedExchange> scan(const TsvStream& in) {
  if (auto fault = buffer_fault(in)) return *fault;
  std::optional<std::size_t> too_deep;
  std::vector<std::size_t> ends;  // one past the last record of each open group
  for (std::size_t i = 0; i < in.token_count; ++i) {
    while (!ends.empty() && ends.back() == i) ends.pop_back();
    // With a group at record 0 that has 3 descendants, the limit at record 2 is 4, which leaves 4
    // - 2 - 1 = 1 record for a group there to claim. Ends equal to `i` were popped above and inner
    // ends do not exceed outer ones, so `limit` is above `i` and the subtraction cannot wrap.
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

// The casts rely on record_fault() having bounded `detail`, and `text[0]` on its demand for
// exactly one byte. A group starts with an empty stream that build() fills.
TokenTree to_tree(const TsvToken& record, const TsvStream& in) {
  const std::string_view text(in.text + record.text_offset, record.text_len);
  const Span span(record.span);
  switch (record.kind) {
    case TSV_IDENT:
      return TokenTree::ident(text, span);
    case TSV_PUNCT:
      return TokenTree::punct(text[0], static_cast<Spacing>(record.detail), span);
    case TSV_LITERAL:
      return TokenTree::literal(text, span);
    default:
      return TokenTree::group(static_cast<Delimiter>(record.detail), {}, span);
  }
}

// Rebuilds the nesting of a buffer that scan() accepted: open groups wait on a stack until
// their last record has been read.
TokenStream build(const TsvStream& in) {
  struct Open {
    TokenTree group;
    std::size_t end;
  };
  TokenStream top;
  std::vector<Open> open;
  auto current = [&]() -> TokenStream& { return open.empty() ? top : open.back().group.stream; };
  auto close_until = [&](std::size_t index) {
    while (!open.empty() && open.back().end <= index) {
      // Moved out before the pop, after which current() names the parent's stream, where the
      // finished group belongs.
      TokenTree group = std::move(open.back().group);
      open.pop_back();
      current().push_back(std::move(group));
    }
  };
  for (std::size_t i = 0; i < in.token_count; ++i) {
    // Groups that end at `i` are closed first, or this record would land inside them. An empty
    // group at record 5 has end 6 and is closed when record 6 comes up.
    close_until(i);
    const TsvToken& record = in.tokens[i];
    TokenTree tree = to_tree(record, in);
    if (record.kind == TSV_GROUP) {
      open.push_back({std::move(tree), i + 1 + record.descendants});
    } else {
      current().push_back(std::move(tree));
    }
  }
  // Groups reaching to the end of the buffer have no later record to close them.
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
  if (tree.is_punct()) return static_cast<std::uint8_t>(tree.spacing);
  if (tree.is_group()) return static_cast<std::uint8_t>(tree.delimiter);
  return 0;
}

TsvToken to_record(const TokenTree& tree, std::string& text) {
  TsvToken record{};
  // The casts here and in detail_of() need TokenTree's enumerators to carry the same numbers as
  // the exchange header.
  record.kind = static_cast<std::uint8_t>(tree.kind);
  record.detail = detail_of(tree);
  record.span = tree.span.handle();
  record.text_offset = checked_u32(text.size());
  if (!tree.is_group()) {
    record.text_len = checked_u32(tree.text.size());
    // Called only for its throw: the end of the text has to fit in 32 bits too, not just offset
    // and length.
    checked_u32(text.size() + tree.text.size());
    text += tree.text;
  }
  return record;
}

// Pre-order records; a group's descendant count is filled in when its stream is done.
std::vector<TsvToken> flatten(const TokenStream& tokens, std::string& text) {
  struct Frame {
    const TokenStream* stream;
    std::size_t next;
    std::size_t record;  // the group that owns `stream`, kNoRecord at the top
  };
  std::vector<TsvToken> records;
  std::vector<Frame> frames{{&tokens, 0, kNoRecord}};
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (frame.next == frame.stream->size()) {
      if (frame.record != kNoRecord) {
        // With the group at record 4 and 7 records written by now, its descendants are records 5
        // and 6: 7 - 4 - 1 = 2.
        records[frame.record].descendants = checked_u32(records.size() - frame.record - 1);
      }
      frames.pop_back();
      continue;
    }
    // `next` moves on before the push below, which may reallocate `frames` and leave `frame`
    // dangling. `tree` lives in the token stream and stays valid.
    const TokenTree& tree = (*frame.stream)[frame.next++];
    records.push_back(to_record(tree, text));
    if (tree.is_group()) frames.push_back({&tree.stream, 0, records.size() - 1});
  }
  checked_u32(records.size());
  return records;
}

// A malloc'd copy, since the buffers are freed through the C interface.
template <class T>
T* malloc_copy(const T* data, std::size_t count) {
  // Null stands for an empty buffer here; a failed allocation throws instead.
  if (count == 0) return nullptr;
  void* memory = std::malloc(count * sizeof(T));
  if (memory == nullptr) throw std::bad_alloc();
  std::memcpy(memory, data, count * sizeof(T));
  return static_cast<T*>(memory);
}

}  // namespace

Decoded decode(const TsvStream& input) {
  auto scanned = scan(input);
  if (auto* malformed = std::get_if<MalformedExchange>(&scanned)) return std::move(*malformed);
  if (auto too_deep = std::get<0>(scanned)) {
    const Span span(input.tokens[*too_deep].span);
    return SpannedError{"nesting of delimiters is too deep", span, span};
  }
  return build(input);
}

void encode(const TokenStream& tokens, TsvResult& output) {
  std::string text;
  const std::vector<TsvToken> records = flatten(tokens, text);
  TsvToken* record_copy = malloc_copy(records.data(), records.size());
  char* text_copy = nullptr;
  try {
    text_copy = malloc_copy(text.data(), text.size());
  } catch (...) {
    // Nothing owns the first copy yet, so it would leak if the second allocation threw.
    std::free(record_copy);
    throw;
  }
  // From here on nothing throws, so a failure above leaves `output` as it was.
  release(output);
  output.status = TSV_OK;
  output.tokens = record_copy;
  output.token_count = records.size();
  output.text = text_copy;
  output.text_len = text.size();
}

// `prefix` and `detail` must not point into `output`'s own text, which is freed before they are
// copied. The message has no terminating NUL; `text_len` alone bounds it.
void encode_panic(TsvResult& output, std::string_view prefix, std::string_view detail) noexcept {
  release(output);
  output.status = TSV_PANIC;
  const std::size_t length = prefix.size() + detail.size();
  // malloc(0) may return null, which would be taken for a lack of memory.
  auto* message = static_cast<char*>(std::malloc(length == 0 ? 1 : length));
  if (message == nullptr) {
    output.text = const_cast<char*>(kOutOfMemory);
    output.text_len = sizeof(kOutOfMemory) - 1;
    return;
  }
  if (!prefix.empty()) std::memcpy(message, prefix.data(), prefix.size());
  if (!detail.empty()) std::memcpy(message + prefix.size(), detail.data(), detail.size());
  output.text = message;
  output.text_len = length;
}

void release(TsvResult& output) noexcept {
  std::free(output.tokens);
  if (output.text != kOutOfMemory) std::free(output.text);
  // Cleared pointers make a second release() harmless, as free() ignores null.
  output = TsvResult{};
}

}  // namespace tessivar::syntax
