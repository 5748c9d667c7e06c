/*
 * Finds where multi-character tokens of Rust source end, working on offsets and building no
 * tokens. A scanner returns an end offset and an error that is empty on success; the caller has to
 * look at the error before using the end. Scanners of literals finish an accepted token through
 * with_suffix, so `1u8` or `"a"x` comes back as one token.
 */
#include "tests/support/lex_scan.hpp"

#include <string>

#include "syntax/char_class.hpp"

namespace tessivar::syntax::lex_scan {
namespace {

using char_class::at;
using char_class::is_ascii_digit;

bool is_hex_digit(char c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Digits and underscores; tells whether any digit was among them.
bool eat_digits(std::string_view src, std::size_t& pos, bool hex) {
  // Underscores alone do not count: for `0x__` the offset moves past both, yet the result is false
  // and the number is rejected.
  bool any = false;
  for (;; ++pos) {
    char c = at(src, pos);
    if (c == '_') continue;
    if (!(hex ? is_hex_digit(c) : is_ascii_digit(c))) return any;
    any = true;
  }
}

// `e`, optional sign, digits; `pos` is at the `e`. Tells whether a digit followed.
bool eat_exponent(std::string_view src, std::size_t& pos) {
  // The sign is consumed even when no digit follows, so `1e+` ends after the `+` and is reported
  // as an empty exponent.
  ++pos;
  if (at(src, pos) == '-' || at(src, pos) == '+') ++pos;
  return eat_digits(src, pos, false);
}

// The suffix is taken even when there is an error, so the end covers the whole malformed token:
// `0xg` ends after the `g`.
Scanned with_suffix(std::string_view src, std::size_t pos, std::string_view error = {}) {
  return {suffix_end(src, pos), error};
}

constexpr std::string_view kNoDigits = "no valid digits found for number";
constexpr std::string_view kEmptyExponent = "expected at least one digit in exponent";
constexpr std::string_view kNonDecimalFloat = "non-decimal float literal is not supported";

}  // namespace

std::size_t suffix_end(std::string_view src, std::size_t pos) {
  if (!char_class::is_ident_start(src, pos)) return pos;
  return char_class::skip_ident_continue(src, pos);
}

Scanned number(std::string_view src, std::size_t pos) {
  bool decimal = true;
  // `src[pos]` is read unchecked, so `pos` must be at a digit inside the source.
  if (src[pos] == '0' &&
      (at(src, pos + 1) == 'b' || at(src, pos + 1) == 'o' || at(src, pos + 1) == 'x')) {
    decimal = false;
    bool hex = src[pos + 1] == 'x';
    pos += 2;
    if (!eat_digits(src, pos, hex)) return with_suffix(src, pos, kNoDigits);
  } else {
    eat_digits(src, pos, false);
  }
  char next = at(src, pos);
  bool is_float = false, empty_exponent = false;
  // In `1..2` and `1.max(2)` the number is just `1` and the dot is left for the next token; `1.`
  // and `1.5` take it.
  if (next == '.' && at(src, pos + 1) != '.' && !char_class::is_ident_start(src, pos + 1)) {
    is_float = true;
    ++pos;
    if (is_ascii_digit(at(src, pos))) {
      eat_digits(src, pos, false);
      if (at(src, pos) == 'e' || at(src, pos) == 'E') empty_exponent = !eat_exponent(src, pos);
    }
  } else if (next == 'e' || next == 'E') {
    // A hex number does not get here with an `e`, since eat_digits has taken it as a digit:
    // `0x1e5` is an integer. `0b1e5` does get here and is then rejected as a non-decimal float.
    is_float = true;
    empty_exponent = !eat_exponent(src, pos);
  }
  if (empty_exponent) return with_suffix(src, pos, kEmptyExponent);
  if (is_float && !decimal) return with_suffix(src, pos, kNonDecimalFloat);
  return with_suffix(src, pos);
}

Scanned quoted(std::string_view src, std::size_t quote_pos, literal_escape::QuotedKind kind) {
  const char quote = src[quote_pos];
  std::size_t pos = quote_pos + 1;
  while (pos < src.size() && src[pos] != quote) {
    if (quote == '\'' && src[pos] == '\n') break;  // a character literal stays on its line
    // A backslash takes the next byte with it, so `\"` does not close the string. This can step
    // past the end of the source, which is why the check after the loop tests `pos >= src.size()`
    // first.
    pos += src[pos] == '\\' ? 2 : 1;
  }
  if (pos >= src.size() || src[pos] != quote) {
    return {pos,
            quote == '"' ? "unterminated double quote string" : "unterminated character literal"};
  }
  std::string_view body = src.substr(quote_pos + 1, pos - quote_pos - 1);
  // Filled only to check the escapes and count characters; the caller gets offsets, not the value.
  std::string value;
  bool single =
      kind == literal_escape::QuotedKind::Char || kind == literal_escape::QuotedKind::Byte;
  if (single && body.empty()) return {pos + 1, "empty character literal"};
  if (single && (body == "\n" || body == "\t" || body == "\r")) {
    return {pos + 1, "character constant must be escaped"};
  }
  if (!literal_escape::unescape(body, kind, value)) {
    return {pos + 1, "invalid escape or character in literal"};
  }
  // The value is one character when its first character spans all its bytes: `'é'` has 2 of 2,
  // while `'ab'` has 1 of 2 and fails.
  if (single && value.size() != char_class::char_length(value, 0)) {
    return {pos + 1, "character literal may only contain one codepoint"};
  }
  return with_suffix(src, pos + 1);
}

Scanned raw_string(std::string_view src, std::size_t pos, bool bytes_only) {
  std::size_t hashes = 0;
  while (at(src, pos + hashes) == '#') ++hashes;
  if (at(src, pos + hashes) != '"') {
    return {pos + hashes,
            "found invalid character; only `#` is allowed in raw string delimitation"};
  }
  if (hashes > 255) {
    return {pos + hashes,
            "too many `#` symbols: raw strings may be delimited by up to 255 `#` symbols"};
  }
  // The body ends at the first quote followed by as many `#` as opened it: in `r#"a"b"#` the quote
  // after `a` is part of the body.
  std::string closing = "\"" + std::string(hashes, '#');
  std::size_t body_start = pos + hashes + 1;
  std::size_t close = src.find(closing, body_start);
  if (close == std::string_view::npos) return {src.size(), "unterminated raw string"};
  std::string_view body = src.substr(body_start, close - body_start);
  if (body.find('\r') != std::string_view::npos) {
    return {close, "bare CR not allowed in raw string"};
  }
  if (bytes_only) {
    for (char c : body) {
      // The cast matters where `char` is signed, as bytes above ASCII would be negative there.
      if (static_cast<unsigned char>(c) >= 0x80) {
        return {close, "non-ASCII character in raw byte string literal"};
      }
    }
  }
  return with_suffix(src, close + closing.size());
}

Scanned block_comment(std::string_view src, std::size_t pos) {
  std::size_t depth = 0;
  while (pos < src.size()) {
    if (src[pos] == '/' && at(src, pos + 1) == '*') {
      ++depth;
      pos += 2;
    } else if (src[pos] == '*' && at(src, pos + 1) == '/') {
      pos += 2;
      if (--depth == 0) return {pos, {}};
    } else {
      ++pos;
    }
  }
  return {pos, "unterminated block comment"};
}

Quote single_quote(std::string_view src, std::size_t pos) {
  using literal_escape::QuotedKind;
  std::size_t first = pos + 1;
  if (first >= src.size()) return {Quote::Kind::Char, {first, "unterminated character literal"}};
  // The character after the first one decides: `'a'` has a quote there and is a character, `'a`
  // has none and may be a lifetime. The width of the first character is measured because it can
  // take several bytes.
  std::size_t second = first + char_class::char_length(src, first);
  bool can_be_lifetime = at(src, second) != '\'' &&
                         (char_class::is_ident_start(src, first) || is_ascii_digit(src[first]));
  if (!can_be_lifetime) return {Quote::Kind::Char, quoted(src, pos, QuotedKind::Char)};
  std::size_t end = second;
  // A raw lifetime `'r#name` keeps its `r#` like a raw identifier.
  if (src[first] == 'r' && at(src, second) == '#' && char_class::is_ident_start(src, second + 1)) {
    end = second + 1;
  }
  end = char_class::skip_ident_continue(src, end);
  // A name that runs into a quote, as in `'ab'`, was meant as a character literal and gets that
  // error. This comes before the digit check, so `'12'` is reported the same way.
  if (at(src, end) == '\'') {
    return {Quote::Kind::Char, {end + 1, "character literal may only contain one codepoint"}};
  }
  if (is_ascii_digit(src[first])) {
    return {Quote::Kind::Lifetime, {end, "lifetimes cannot start with a number"}};
  }
  return {Quote::Kind::Lifetime, {end, {}}};
}

}  // namespace tessivar::syntax::lex_scan
