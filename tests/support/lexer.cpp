/*
 * Turns Rust source into the token trees a procedural macro would receive, along with a table from
 * span handle to line. `lex` normalises line endings, lex_text rejects invalid UTF-8, and
 * Lexer::run then repeats `step` until the text ends or a step returns an error. Finished tokens
 * go to the innermost open group, or to the top level when none is open. Handlers take their span
 * before they advance, because new_span records the current line and advance_to moves it on.
 */
#include "tests/support/lexer.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "syntax/char_class.hpp"
#include "syntax/literal_escape.hpp"
#include "syntax/utf8.hpp"
#include "tests/support/lex_doc.hpp"
#include "tests/support/lex_scan.hpp"

namespace tessivar::syntax {
namespace {

using char_class::at;
using literal_escape::QuotedKind;
using Failure = std::optional<SpannedError>;

// Both spans are the call site, so the line number in the message is what locates the error.
SpannedError failure(std::string message, std::uint32_t line) {
  message += " at line " + std::to_string(line);
  return SpannedError{std::move(message), Span::call_site(), Span::call_site()};
}

// rustc normalises CRLF to LF when it loads a file, before tokenizing.
std::string normalise_line_endings(std::string_view source) {
  std::string out;
  out.reserve(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone one stays, so that the checks for bare
    // CRs in literals and doc comments can find it.
    if (source[i] == '\r' && at(source, i + 1) == '\n') continue;
    out += source[i];
  }
  return out;
}

bool is_whitespace_at(std::string_view src, std::size_t pos) {
  auto decoded = utf8::decode(src, pos);
  return decoded.length > 0 && char_class::is_whitespace(decoded.code_point);
}

bool starts_doc_comment(std::string_view src, std::size_t pos) {
  char third = at(src, pos + 2), fourth = at(src, pos + 3);
  if (src[pos + 1] == '/') return third == '!' || (third == '/' && fourth != '/');
  return third == '!' || (third == '*' && fourth != '*' && fourth != '/');
}

// Past white space and plain (not doc) comments, for telling a shebang from `#![attr]`.
std::size_t skip_trivia(std::string_view src, std::size_t pos) {
  while (pos < src.size()) {
    bool comment = src[pos] == '/' && (at(src, pos + 1) == '/' || at(src, pos + 1) == '*');
    // A doc comment turns into tokens of its own, so it is not trivia and ends the skip.
    if (comment && starts_doc_comment(src, pos)) return pos;
    if (comment && src[pos + 1] == '/') {
      // `find` gives npos when the last line has no newline; `min` turns that into the end of the
      // source.
      pos = std::min(src.find('\n', pos), src.size());
    } else if (comment) {
      auto scanned = lex_scan::block_comment(src, pos);
      if (!scanned.error.empty()) return pos;
      pos = scanned.end;
    } else if (is_whitespace_at(src, pos)) {
      pos += char_class::char_length(src, pos);
    } else {
      return pos;
    }
  }
  return pos;
}

// Where tokenizing starts: past a byte order mark and a shebang line.
std::size_t start_offset(std::string_view src) {
  std::size_t pos = src.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  std::string_view rest = src.substr(pos);
  if (rest.starts_with("#!") && at(src, skip_trivia(src, pos + 2)) != '[') {
    // Stops at the newline rather than past it, so that `step` counts it and the next line is
    // numbered 2.
    return std::min(src.find('\n', pos), src.size());
  }
  return pos;
}

// A group whose closing delimiter has not been reached. `span` is that of the opening delimiter
// and becomes the span of the whole group; `open` and `line` serve to match the closing delimiter
// and to word the errors.
struct OpenGroup {
  Delimiter delimiter;
  char open;
  Span span;
  std::uint32_t line;
  TokenStream stream;
};

std::optional<Delimiter> opening(char c) {
  switch (c) {
    case '(':
      return Delimiter::Parenthesis;
    case '[':
      return Delimiter::Bracket;
    case '{':
      return Delimiter::Brace;
    default:
      return std::nullopt;
  }
}

// `open` must be one of the three opening delimiters; whatever is not `(` or `[` is taken for `{`.
char closing_of(char open) {
  return open == '(' ? ')' : open == '[' ? ']' : '}';
}

// Groups are built with an explicit stack of open groups, so nesting depth costs heap, not
// call stack.
class Lexer {
 public:
  // The lexer keeps a view and does not own the text, so the source must outlive it.
  explicit Lexer(std::string_view src) : src_(src), pos_(start_offset(src)) {}
  Lexer(const Lexer&) = delete;
  Lexer& operator=(const Lexer&) = delete;

  Result<LexedSource> run() {
    while (pos_ < src_.size()) {
      if (auto error = step()) return std::move(*error);
    }
    // With several groups open, the innermost one is reported.
    if (!open_.empty()) {
      const auto& group = open_.back();
      return failure(std::string("unclosed delimiter `") + group.open + "`", group.line);
    }
    // The results are moved out of the members, so `run` is good for one call per Lexer.
    return LexedSource{std::move(top_), std::move(span_lines_)};
  }

 private:
  // The reference points into `open_` while a group is open, so it must not be kept across a push
  // or pop there.
  TokenStream& out() { return open_.empty() ? top_ : open_.back().stream; }

  // The handle is the index of the line just stored. As the table starts with two entries, the
  // first token gets handle 2.
  Span new_span() {
    span_lines_.push_back(line_);
    return Span(static_cast<std::uint32_t>(span_lines_.size() - 1));
  }

  void advance_to(std::size_t end) {
    // Strings and block comments can span lines, so the newlines within the token are counted
    // here; `pos_` must still be at its start.
    line_ += static_cast<std::uint32_t>(std::count(src_.begin() + pos_, src_.begin() + end, '\n'));
    pos_ = end;
  }

  Failure step() {
    char c = src_[pos_];
    char next = at(src_, pos_ + 1);
    if (c == '\n') {
      ++line_;
      ++pos_;
      return {};
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
      ++pos_;
      return {};
    }
    // Comments are tested before punctuation, which would otherwise take the `/` as an operator.
    if (c == '/' && next == '/') return line_comment();
    if (c == '/' && next == '*') return block_comment();
    if (static_cast<unsigned char>(c) >= 0x80) return non_ascii();
    if (char_class::is_ascii_ident_start(c)) return word();
    if (char_class::is_ascii_digit(c)) return literal(lex_scan::number(src_, pos_));
    if (c == '"') return literal(lex_scan::quoted(src_, pos_, QuotedKind::Str));
    if (c == '\'') return single_quote();
    if (auto delimiter = opening(c)) return open_group(*delimiter, c);
    if (c == ')' || c == ']' || c == '}') return close_group(c);
    if (char_class::is_punct_char(c)) return punct(c);
    return failure(std::string("unknown start of token: `") + c + "`", line_);
  }

  Failure non_ascii() {
    // The text was checked as UTF-8 before the lexer was built, so a whole character can be
    // decoded here.
    auto decoded = utf8::decode(src_, pos_);
    if (char_class::is_whitespace(decoded.code_point)) {
      pos_ += decoded.length;
      return {};
    }
    // White space that rustc does not skip.
    if (char_class::is_unicode_white_space(decoded.code_point)) {
      return failure("unknown start of token: " + std::string(src_.substr(pos_, decoded.length)),
                     line_);
    }
    return word();
  }

  // An identifier, or a literal with a prefix (`b`, `br`, `c`, `cr`, `r`).
  Failure word() {
    // Tried before the prefixed literals, which also claim `r#`: `r#type` is an identifier, while
    // in `r#"a"#` a quote follows the `#` and the test fails.
    if (src_[pos_] == 'r' && at(src_, pos_ + 1) == '#' &&
        char_class::is_ident_start(src_, pos_ + 2)) {
      return raw_ident();
    }
    if (auto scanned = prefixed_literal()) return literal(*scanned);
    std::size_t end = char_class::skip_ident_continue(src_, pos_);
    char after = at(src_, end);
    // A prefix counts only when it touches the next character: `foo"a"` and `foo#` are errors,
    // `foo "a"` and `foo #` are not.
    if (after == '#' || after == '"' || after == '\'') {
      return failure("prefix `" + std::string(src_.substr(pos_, end - pos_)) + "` is unknown",
                     line_);
    }
    return ident(end);
  }

  // The literal that starts here with a prefix letter: `b'`, `b"`, `br"`, `c"`, `cr"`, `r"`,
  // `r#"` and so on.
  std::optional<lex_scan::Scanned> prefixed_literal() const {
    using lex_scan::quoted;
    using lex_scan::raw_string;
    // The scanners start past the prefix but return offsets into the whole source, so `literal`
    // can cut the token from `pos_` with its prefix.
    char c = src_[pos_], n1 = at(src_, pos_ + 1), n2 = at(src_, pos_ + 2);
    bool raw_follows = n1 == 'r' && (n2 == '"' || n2 == '#');
    if (c == 'b' && n1 == '\'') return quoted(src_, pos_ + 1, QuotedKind::Byte);
    if (c == 'b' && n1 == '"') return quoted(src_, pos_ + 1, QuotedKind::ByteStr);
    if (c == 'b' && raw_follows) return raw_string(src_, pos_ + 2, true);
    if (c == 'c' && n1 == '"') return quoted(src_, pos_ + 1, QuotedKind::CStr);
    if (c == 'c' && raw_follows) return raw_string(src_, pos_ + 2, false);
    if (c == 'r' && (n1 == '#' || n1 == '"')) return raw_string(src_, pos_ + 1, false);
    return std::nullopt;
  }

  Failure raw_ident() {
    std::size_t end = char_class::skip_ident_continue(src_, pos_ + 2);
    std::string_view name = src_.substr(pos_ + 2, end - pos_ - 2);
    if (name == "_" || name == "self" || name == "super" || name == "crate" || name == "Self") {
      return failure("`" + std::string(name) + "` cannot be a raw identifier", line_);
    }
    // The cut starts at `pos_`, so the token's text keeps the `r#`.
    return ident(end);
  }

  Failure ident(std::size_t end) {
    out().push_back(TokenTree::ident(src_.substr(pos_, end - pos_), new_span()));
    advance_to(end);
    return {};
  }

  Failure literal(const lex_scan::Scanned& scanned) {
    // `line_` has not moved yet, so an unterminated string is reported at the line where it opens.
    if (!scanned.error.empty()) return failure(std::string(scanned.error), line_);
    out().push_back(TokenTree::literal(src_.substr(pos_, scanned.end - pos_), new_span()));
    advance_to(scanned.end);
    return {};
  }

  // A lifetime or label reaches a macro as a joint `'` and an identifier.
  Failure single_quote() {
    auto quote = lex_scan::single_quote(src_, pos_);
    if (quote.kind == lex_scan::Quote::Kind::Char) return literal(quote.scanned);
    if (!quote.scanned.error.empty()) return failure(std::string(quote.scanned.error), line_);
    out().push_back(TokenTree::punct('\'', Spacing::Joint, new_span()));
    // Past the quote, so that `ident` cuts the name alone: `'a` gives a joint `'` and the
    // identifier `a`, each with its own span.
    ++pos_;
    return ident(quote.scanned.end);
  }

  // Joint when the next token follows at once and is punctuation too; a `'` there starts a
  // lifetime or character literal, and `//` or `/*` a comment, neither of which is punctuation.
  Failure punct(char c) {
    char next = at(src_, pos_ + 1), after = at(src_, pos_ + 2);
    bool comment = next == '/' && (after == '/' || after == '*');
    // `>>=` before a space gives Joint, Joint, Alone; the `&` of `&'a` and the `=` of `=//` are
    // Alone.
    bool joint = char_class::is_punct_char(next) && next != '\'' && !comment;
    out().push_back(TokenTree::punct(c, joint ? Spacing::Joint : Spacing::Alone, new_span()));
    ++pos_;
    return {};
  }

  Failure open_group(Delimiter delimiter, char c) {
    Span span = new_span();
    open_.push_back(OpenGroup{delimiter, c, span, line_, {}});
    ++pos_;
    return {};
  }

  Failure close_group(char c) {
    if (open_.empty()) {
      return failure(std::string("unexpected closing delimiter: `") + c + "`", line_);
    }
    OpenGroup& group = open_.back();
    if (closing_of(group.open) != c) {
      return SpannedError{std::string("mismatched closing delimiter `") + c + "` at line " +
                              std::to_string(line_) + " for `" + group.open + "` opened at line " +
                              std::to_string(group.line),
                          Span::call_site(), Span::call_site()};
    }
    // The order matters: `group` refers to the top of the stack, so its stream is moved out before
    // the pop, and only after the pop does `out()` name the enclosing stream.
    TokenTree tree = TokenTree::group(group.delimiter, std::move(group.stream), group.span);
    open_.pop_back();
    out().push_back(std::move(tree));
    ++pos_;
    return {};
  }

  Failure line_comment() {
    // The newline is left out of the comment, and `step` counts it next.
    std::size_t end = std::min(src_.find('\n', pos_), src_.size());
    if (starts_doc_comment(src_, pos_)) {
      if (auto error = doc(src_.substr(pos_ + 3, end - pos_ - 3), src_[pos_ + 2] == '!')) {
        return error;
      }
    }
    advance_to(end);
    return {};
  }

  Failure block_comment() {
    auto scanned = lex_scan::block_comment(src_, pos_);
    if (!scanned.error.empty()) return failure(std::string(scanned.error), line_);
    if (starts_doc_comment(src_, pos_)) {
      std::string_view text = src_.substr(pos_ + 3, scanned.end - 2 - (pos_ + 3));
      if (auto error = doc(text, src_[pos_ + 2] == '!')) return error;
    }
    advance_to(scanned.end);
    return {};
  }

  Failure doc(std::string_view text, bool inner) {
    // CRLF pairs are gone by now, so a CR found here stands alone. Plain comments skip this check.
    if (text.find('\r') != std::string_view::npos) {
      return failure("bare CR not allowed in doc-comment", line_);
    }
    // A single handle covers the whole attribute, at the line where the comment starts.
    lex_doc::append_doc_attribute(out(), text, inner, new_span());
    return {};
  }

  std::string_view src_;
  std::size_t pos_;
  std::uint32_t line_ = 1;
  std::vector<OpenGroup> open_;
  TokenStream top_;
  std::vector<std::uint32_t> span_lines_{0, 0};
};

Result<LexedSource> lex_text(std::string_view source) {
  if (auto bad = utf8::first_invalid(source); bad != std::string_view::npos) {
    // Newlines before the bad byte give a zero-based line, hence the `+ 1` in the message.
    auto line = static_cast<std::uint32_t>(std::count(source.begin(), source.begin() + bad, '\n'));
    return failure("source is not valid UTF-8", line + 1);
  }
  return Lexer(source).run();
}

}  // namespace

Result<LexedSource> lex(std::string_view source) {
  // Text without CRLF is lexed as it is, with no copy made.
  if (source.find("\r\n") == std::string_view::npos) return lex_text(source);
  // Held in a local because the lexer only views it; it has to live until lex_text returns.
  std::string normalised = normalise_line_endings(source);
  return lex_text(normalised);
}

}  // namespace tessivar::syntax
