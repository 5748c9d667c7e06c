/*
 * Checks the flat form in which token streams cross the C interface, in both directions. encode
 * writes the trees in pre-order as records that point into one text buffer, and a group's
 * descendants count tells where its contents end. decode rebuilds the tree, or returns Malformed
 * for a record that breaks the format and SpannedError for nesting beyond the limit. The rejection
 * tests start from a well-formed buffer and spoil it, and streams 200,000 levels deep show that
 * depth does not use up the call stack. Panic texts travel in the same result struct as tokens.
 */
#include "src/exchange.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "src/messages.hpp"
#include "tests/support/entry.hpp"
#include "tests/unit/support.hpp"

namespace tessivar::exchange {
namespace {

using syntax::Delimiter;
using syntax::Spacing;
using syntax::Span;
using syntax::SpannedError;
using syntax::TokenStream;
using syntax::TokenTree;

using test::OwnedResult;

// `r#type::(  "s" [x]  ) <none>() tail`, with a call-site-resolved span inside.
TokenStream nested_sample() {
  // Resolution at the call site travels as a bit on the handle, so this span must come out as
  // TSV_RESOLVE_AT_CALL_SITE | 8 and not as plain 8.
  TokenStream inner{TokenTree::ident("x", Span(8).resolved_at_call_site())};
  TokenStream paren{TokenTree::literal("\"s\"", Span(6)),
                    TokenTree::group(Delimiter::Bracket, inner, Span(7))};
  return {TokenTree::ident("r#type", Span(2)),
          TokenTree::punct(':', Spacing::Joint, Span(3)),
          TokenTree::punct(':', Spacing::Alone, Span(4)),
          TokenTree::group(Delimiter::Parenthesis, paren, Span(5)),
          TokenTree::group(Delimiter::None, {}, Span(9)),
          TokenTree::ident("tail", Span::mixed_site())};
}

TEST(Exchange, EncodesPreOrderRecordsOverOneTextBuffer) {
  const OwnedResult encoded(nested_sample());
  const TsvResult& r = *encoded;
  ASSERT_EQ(r.status, TSV_OK);
  EXPECT_EQ(std::string(r.text, r.text_len), "r#type::\"s\"xtail");
  struct Expected {
    std::uint8_t kind, detail;
    std::uint32_t span, offset, len, descendants;
  };
  // Offsets are running totals: r#type fills 0 to 5, the colons 6 and 7, "s" 8 to 10, x 11 and
  // tail 12 to 15. A group has no text of its own, so its length is 0 and its offset is the total
  // so far. The parenthesis has 3 descendants because x, inside the bracket, counts for both
  // groups.
  const std::vector<Expected> expected{
      {TSV_IDENT, 0, 2, 0, 6, 0},
      {TSV_PUNCT, TSV_JOINT, 3, 6, 1, 0},
      {TSV_PUNCT, TSV_ALONE, 4, 7, 1, 0},
      {TSV_GROUP, TSV_PARENTHESIS, 5, 8, 0, 3},
      {TSV_LITERAL, 0, 6, 8, 3, 0},
      {TSV_GROUP, TSV_BRACKET, 7, 11, 0, 1},
      {TSV_IDENT, 0, TSV_RESOLVE_AT_CALL_SITE | 8, 11, 1, 0},
      {TSV_GROUP, TSV_NO_DELIMITER, 9, 12, 0, 0},
      {TSV_IDENT, 0, 1, 12, 4, 0},
  };
  ASSERT_EQ(r.token_count, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.tokens[i].kind, expected[i].kind);
    EXPECT_EQ(r.tokens[i].detail, expected[i].detail);
    EXPECT_EQ(r.tokens[i].span, expected[i].span);
    EXPECT_EQ(r.tokens[i].text_offset, expected[i].offset);
    EXPECT_EQ(r.tokens[i].text_len, expected[i].len);
    EXPECT_EQ(r.tokens[i].descendants, expected[i].descendants);
  }
}

TEST(Exchange, DecodeRestoresWhatEncodeWrote) {
  const TokenStream sample = nested_sample();
  const OwnedResult encoded(sample);
  // Every handle, the resolve bit included, is below this count.
  auto decoded = decode(encoded.view(std::numeric_limits<std::uint32_t>::max()));
  ASSERT_TRUE(std::holds_alternative<TokenStream>(decoded));
  EXPECT_EQ(std::get<TokenStream>(decoded), sample);
}

TEST(Exchange, EmptyStreamsTravelBothWays) {
  const OwnedResult encoded(TokenStream{});
  EXPECT_EQ(encoded->token_count, 0u);
  EXPECT_EQ(encoded->text_len, 0u);
  // Null buffers are accepted when their counts are 0. The span count of 2 covers the call-site
  // and mixed-site handles, 0 and 1.
  auto decoded = decode(TsvStream{nullptr, 0, nullptr, 0, 2});
  ASSERT_TRUE(std::holds_alternative<TokenStream>(decoded));
  EXPECT_TRUE(std::get<TokenStream>(decoded).empty());
}

// `a ( b [ c ] ) d` as the bridge would write it, spans 2..6 in order, five span handles issued.
struct Buffer {
  // The parenthesis holds records 2 to 4 and the bracket record 4, so d at record 5 is back at the
  // top level.
  std::vector<TsvToken> tokens{
      {TSV_IDENT, 0, 0, 2, 0, 1, 0}, {TSV_GROUP, 0, 0, 3, 1, 0, 3}, {TSV_IDENT, 0, 0, 4, 1, 1, 0},
      {TSV_GROUP, 2, 0, 5, 2, 0, 1}, {TSV_IDENT, 0, 0, 6, 2, 1, 0}, {TSV_IDENT, 0, 0, 6, 3, 1, 0},
  };
  std::string text = "abcd";
  std::uint32_t span_count = 7;

  // The view points into this Buffer, which must outlive it and keep its vector and string
  // unresized meanwhile.
  TsvStream view() const {
    return {tokens.data(), tokens.size(), text.data(), text.size(), span_count};
  }
};

TEST(Exchange, AcceptsTheWellFormedBuffer) {
  auto decoded = decode(Buffer{}.view());
  ASSERT_TRUE(std::holds_alternative<TokenStream>(decoded));
  EXPECT_EQ(to_string(std::get<TokenStream>(decoded)),
            to_string(TokenStream{
                TokenTree::ident("a"),
                TokenTree::group(Delimiter::Parenthesis,
                                 {TokenTree::ident("b"),
                                  TokenTree::group(Delimiter::Bracket, {TokenTree::ident("c")})}),
                TokenTree::ident("d")}));
}

TEST(Exchange, RejectsMalformedBuffers) {
  struct Case {
    const char* name;
    void (*spoil)(Buffer&);
    const char* message;
  };
  // Several cases go one step over a limit: offset 4 plus length 1 against 4 bytes, or handle 7
  // where 6 is the last. Record 1 has 4 records after it, so 5 descendants are too many. Record 3
  // must end with its parent at record 4, so 2 descendants would reach into d.
  const Case cases[] = {
      {"offset past the text", [](Buffer& b) { b.tokens[0].text_offset = 4; },
       "record 0: text outside the buffer"},
      {"length past the text", [](Buffer& b) { b.tokens[5].text_len = 2; },
       "record 5: text outside the buffer"},
      {"offset and length wrap around",
       [](Buffer& b) {
         // In 32 bits 1 + 0xffffffff is 0, so a check on that sum would let the record through.
         b.tokens[0].text_offset = 1;
         b.tokens[0].text_len = 0xffff'ffff;
       },
       "record 0: text outside the buffer"},
      {"group longer than the stream", [](Buffer& b) { b.tokens[1].descendants = 5; },
       "record 1: group holds more records than remain"},
      {"inner group longer than its parent", [](Buffer& b) { b.tokens[3].descendants = 2; },
       "record 3: group holds more records than remain"},
      {"unknown kind", [](Buffer& b) { b.tokens[2].kind = 4; }, "record 2: unknown kind"},
      {"unknown delimiter", [](Buffer& b) { b.tokens[3].detail = 4; },
       "record 3: delimiter out of range"},
      {"unknown spacing",
       [](Buffer& b) {
         b.tokens[0].kind = TSV_PUNCT;
         b.tokens[0].detail = 2;
       },
       "record 0: spacing out of range"},
      {"span handle issued by nobody", [](Buffer& b) { b.tokens[4].span = 7; },
       "record 4: span handle out of range"},
      {"descendants on an identifier", [](Buffer& b) { b.tokens[0].descendants = 1; },
       "record 0: only a group has descendants"},
      {"punctuation of two characters",
       [](Buffer& b) {
         // Two characters from offset 0 are ab, still inside the text, so the range check passes
         // and the length rule is what fails.
         b.tokens[0].kind = TSV_PUNCT;
         b.tokens[0].text_len = 2;
       },
       "record 0: punctuation must be one character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer buffer;
    c.spoil(buffer);
    auto decoded = decode(buffer.view());
    ASSERT_TRUE(std::holds_alternative<Malformed>(decoded));
    const std::string& message = std::get<Malformed>(decoded).message;
    EXPECT_TRUE(message.starts_with(messages::kMalformedExchangePrefix)) << message;
    EXPECT_TRUE(message.ends_with(c.message)) << message;
  }
}

TEST(Exchange, RejectsCountsWithoutBuffers) {
  Buffer buffer;
  TsvStream no_records = buffer.view();
  no_records.tokens = nullptr;
  TsvStream no_text = buffer.view();
  no_text.text = nullptr;
  // The counts stay at 6 records and 4 bytes, so a null pointer has to be refused before it is
  // read.
  for (const TsvStream& input : {no_records, no_text}) {
    EXPECT_TRUE(std::holds_alternative<Malformed>(decode(input)));
  }
}

using test::nested_groups;

TEST(Exchange, NestingStopsAtTheGroupThatCrossesTheLimit) {
  // Exactly at the limit, one over it, and so far beyond that recursion per group could exhaust
  // the stack.
  for (std::size_t depth : {kMaxGroupDepth, kMaxGroupDepth + 1, std::size_t{200'000}}) {
    SCOPED_TRACE(depth);
    auto tokens = nested_groups(depth);
    auto decoded =
        decode({tokens.data(), tokens.size(), nullptr, 0, static_cast<std::uint32_t>(depth + 2)});
    if (depth == kMaxGroupDepth) {
      EXPECT_TRUE(std::holds_alternative<TokenStream>(decoded));
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<SpannedError>(decoded));
    const Span crossing(kMaxGroupDepth + 2);  // the 513th group
    EXPECT_EQ(std::get<SpannedError>(decoded),
              (SpannedError{std::string(messages::kTooDeep), crossing, crossing}));
  }
}

TEST(Exchange, DeepNestingDoesNotHideAMalformedRecord) {
  auto tokens = nested_groups(kMaxGroupDepth + 10);
  // The last group lies past the depth limit and its handle is over the span count of 1,000.
  // Malformed must win over the depth error, so the record checks have to go on after the limit is
  // crossed.
  tokens.back().span = 1'000'000;
  auto decoded = decode({tokens.data(), tokens.size(), nullptr, 0, 1'000});
  EXPECT_TRUE(std::holds_alternative<Malformed>(decoded));
}

// Built and torn down level by level: a deep stream must not be destroyed recursively either.
TEST(Exchange, EncodesVeryDeepOutputWithoutRecursion) {
  constexpr std::size_t kDepth = 200'000;
  TokenStream stream{TokenTree::ident("core")};
  for (std::size_t i = 0; i < kDepth; ++i) {
    TokenStream outer;  // not an initializer list, which would copy the whole tree
    outer.push_back(TokenTree::group(Delimiter::Brace, std::move(stream)));
    stream = std::move(outer);
  }
  {
    const OwnedResult encoded(stream);
    ASSERT_EQ(encoded->token_count, kDepth + 1);
    // The outermost group counts the other kDepth - 1 groups and the identifier, the innermost one
    // the identifier alone.
    EXPECT_EQ(encoded->tokens[0].descendants, kDepth);
    EXPECT_EQ(encoded->tokens[kDepth - 1].descendants, 1u);
    EXPECT_EQ(encoded->tokens[kDepth].kind, TSV_IDENT);
  }
  while (!stream.empty() && stream[0].is_group()) {
    // The child is moved to a local first because the assignment to stream destroys the parent
    // that held it. By then the parent's own stream has been moved out, so its destructor has no
    // deep tree to walk.
    TokenStream inner = std::move(stream[0].stream);
    stream = std::move(inner);
  }
}

TEST(Exchange, PanicMessagesAreJoinedAndReleased) {
  TsvResult result{};
  encode(nested_sample(), result);
  // result still holds the encoded records here, and the panic has to let go of them before it
  // stores its own text.
  encode_panic(result, "internal error: ", "boom");
  EXPECT_EQ(result.status, TSV_PANIC);
  EXPECT_EQ(result.token_count, 0u);
  EXPECT_EQ(result.tokens, nullptr);
  EXPECT_EQ(std::string(result.text, result.text_len), "internal error: boom");
  release(result);
  EXPECT_EQ(result.text, nullptr);
  EXPECT_EQ(result.status, TSV_OK);
}

}  // namespace
}  // namespace tessivar::exchange
