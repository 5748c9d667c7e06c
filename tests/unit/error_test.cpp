/*
 * Checks what is done with a SpannedError: making one over a token stream, turning it into a
 * compile_error! call and printing its debug form. The start span goes on the macro path and the
 * end span on the braces and the message literal, so the call carries both ends of the reported
 * code.
 */
#include <gtest/gtest.h>

#include "syntax/error.hpp"
#include "syntax/literal.hpp"
#include "tests/unit/support.hpp"

namespace tessivar::syntax {
namespace {

TEST(Error, CompileErrorTokens) {
  SpannedError error{"Unions are not supported", Span(5), Span(9)};
  TokenStream out = to_compile_error(error);
  EXPECT_EQ(test::dump(out),
            ":~@5 :@5 core@5 :~@5 :@5 compile_error@5 !@5 {\"Unions are not supported\"@9}@9");
  // Four colons, core, compile_error and ! come before the group, which makes it tree 7.
  ASSERT_EQ(out.size(), 8u);
  ASSERT_EQ(out[7].stream.size(), 1u);
  EXPECT_EQ(string_value(out[7].stream[0]), "Unions are not supported");
}

// The message reaches the literal's value unchanged, however it must be escaped.
TEST(Error, CompileErrorKeepsAwkwardMessages) {
  for (const char* message : {"", "quote \" and \\ backslash", "line\nbreak", "{} é ✓"}) {
    TokenStream out = to_compile_error(SpannedError{message, Span(2), Span(3)});
    EXPECT_EQ(string_value(out.back().stream.at(0)), message);
  }
}

TEST(Error, DebugFormEscapesLikeRust) {
  struct Case {
    const char* message;
    const char* debug;
  };
  // The bell literal is split so that \x07 does not take the d and e after it as more hex digits.
  for (const Case& c : {
           Case{"expected string literal", R"(Error("expected string literal"))"},
           Case{"a \"b\" \\c", R"(Error("a \"b\" \\c"))"},
           Case{"tab\tcr\rlf\nnul", R"(Error("tab\tcr\rlf\nnul"))"},
           Case{"bell\x07"
                "del\x7f",
                R"(Error("bell\u{7}del\u{7f}"))"},
           Case{"it's é", R"(Error("it's é"))"},
       }) {
    EXPECT_EQ(debug_form(SpannedError{c.message, {}, {}}), c.debug) << c.message;
  }
  // The length is given because a C string would end at the embedded NUL.
  EXPECT_EQ(debug_form(SpannedError{std::string("a\0b", 3), {}, {}}), R"(Error("a\0b"))");
}

TEST(Error, ErrorOverSpansFirstAndLastTokenTree) {
  // Handles: a is 2, the group 3, b 4 and c 5.
  TokenStream two = test::tokens("a (b c)");
  SpannedError error = error_over(two, "m");
  EXPECT_EQ(error.message, "m");
  EXPECT_EQ(error.start, Span(2));
  EXPECT_EQ(error.end, Span(3));  // the group, not its last token

  EXPECT_EQ(error_over(test::tokens("a"), "m").end, Span(2));
  SpannedError empty = error_over({}, "m");
  EXPECT_EQ(empty.start, Span::call_site());
  EXPECT_EQ(empty.end, Span::call_site());
}

}  // namespace
}  // namespace tessivar::syntax
