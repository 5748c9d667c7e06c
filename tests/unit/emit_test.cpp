/*
 * Renders messages and variant messages to tokens and compares the dump, spans included. A message
 * is built from its text and one span, to_tokens appends the write call to a stream, and the dump
 * prints tokens with their handles, so a token on the wrong span fails just as a wrong token does.
 * Handle 0 is the call site, and the suffix c marks a span that resolves there.
 */
#include <gtest/gtest.h>

#include "src/attr.hpp"
#include "syntax/literal.hpp"
#include "tests/unit/support.hpp"

namespace tessivar {
namespace {

using syntax::Span;

// A message as message reading leaves it: literal and arguments at the literal's span.
attr::Display message(std::string_view text, std::uint32_t span) {
  attr::Display display{syntax::make_string_literal(text, Span(span)), {}};
  // Emission expects expanded shorthand: this step turns {a} into {} and puts a in the argument
  // list, which starts out empty here.
  display.expand_shorthand();
  return display;
}

std::string emitted(const attr::Display& display) {
  syntax::TokenStream out;
  display.to_tokens(out);
  return test::dump(out);
}

std::string emitted(const attr::VariantDisplay& display) {
  syntax::TokenStream out;
  display.to_tokens(out);
  return test::dump(out);
}

// `formatter` is mixed-site (@1) to match the `fmt` parameter; the arguments keep the message's
// location but resolve at the call site (c).
TEST(Emission, WritesOneWriteCall) {
  EXPECT_EQ(emitted(message("ready", 5)), "write@0 !@0 (formatter@1 ,@0 \"ready\"@5)@0");
  EXPECT_EQ(emitted(message("", 5)), "write@0 !@0 (formatter@1 ,@0 \"\"@5)@0");
  EXPECT_EQ(emitted(message("{a}: {b:?}", 5)),
            "write@0 !@0 (formatter@1 ,@0 \"{}: {:?}\"@5 ,@5 a@5c ,@5 b@5c)@0");
}

TEST(Emission, AppendsAfterExistingTokensAndCanRepeat) {
  auto display = message("x", 5);
  syntax::TokenStream out{syntax::TokenTree::ident("before", Span(9))};
  display.to_tokens(out);
  display.to_tokens(out);
  EXPECT_EQ(test::dump(out),
            "before@9 write@0 !@0 (formatter@1 ,@0 \"x\"@5)@0 "
            "write@0 !@0 (formatter@1 ,@0 \"x\"@5)@0");
}

TEST(Emission, VariantWithoutEnumMessageIsTheVariantCallAlone) {
  attr::VariantDisplay display{message("slot {0}", 6), std::nullopt};
  EXPECT_EQ(emitted(display), "write@0 !@0 (formatter@1 ,@0 \"slot {}\"@6 ,@6 _0@6c)@0");
}

TEST(Emission, EnumMessageComesFirstWithSeparator) {
  attr::VariantDisplay display{message("slot {0}", 6), message("disk", 4)};
  syntax::TokenStream out;
  display.to_tokens(out);
  // Counts top-level trees, a group being one: 5 for the enum message with its ? and ;, 5 for the
  // separator, 3 for the variant's call.
  EXPECT_EQ(out.size(), 13u);
  EXPECT_EQ(test::dump(out),
            "write@0 !@0 (formatter@1 ,@0 \"disk\"@4)@0 ?@0 ;@0 "
            "write@0 !@0 (formatter@1 ,@0 \": \"@0)@0 ?@0 ;@0 "
            "write@0 !@0 (formatter@1 ,@0 \"slot {}\"@6 ,@6 _0@6c)@0");
}

}  // namespace
}  // namespace tessivar
