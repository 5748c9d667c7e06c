#include "src/attr.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include "src/messages.hpp"
#include "syntax/attr_meta.hpp"
#include "syntax/char_class.hpp"
#include "syntax/literal.hpp"
#include "syntax/quote.hpp"
#include "syntax/utf8.hpp"

namespace tessivar::attr {

namespace {

using syntax::Span;

constexpr std::string_view kHelper = "tessivar";

// Plain loops rather than <algorithm>: a measured compile-time saving (see build.rs).
const Attribute* first_with_path(const std::vector<Attribute>& attrs, std::string_view ident) {
  for (const auto& attr : attrs) {
    if (syntax::path_is(attr, ident)) return &attr;
  }
  return nullptr;
}

bool any_path_is(const std::vector<Attribute>& attrs, std::string_view ident) {
  return first_with_path(attrs, ident) != nullptr;
}

std::size_t count_with_path(const std::vector<Attribute>& attrs, std::string_view ident) {
  std::size_t count = 0;
  for (const auto& attr : attrs) {
    if (syntax::path_is(attr, ident)) ++count;
  }
  return count;
}

// --- Unicode white space on UTF-8 text -------------------------------------------------------

// Byte length of the White_Space character at `pos`, or 0 when there is none there.
std::size_t white_space_length_at(std::string_view text, std::size_t pos) {
  auto decoded = syntax::utf8::decode(text, pos);
  return syntax::char_class::is_unicode_white_space(decoded.code_point) ? decoded.length : 0;
}

std::size_t last_char_start(std::string_view text) {
  std::size_t pos = text.size() - 1;
  while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) --pos;
  return pos;
}

// Trims whole characters of the Unicode White_Space set, most of which are several bytes long.
std::string_view trim(std::string_view text) {
  while (!text.empty()) {
    auto length = white_space_length_at(text, 0);
    if (length == 0) break;
    text.remove_prefix(length);
  }
  while (!text.empty()) {
    auto length = white_space_length_at(text, last_char_start(text));
    if (length == 0) break;
    text.remove_suffix(length);
  }
  return text;
}

// --- Doc text ---------------------------------------------------------------------------------

// The first line of a non-empty `text`, which moves past it. Lines end at a line feed, which takes
// a carriage return right before it along; a text ending in a line feed has no empty last line.
std::string_view take_line(std::string_view& text) {
  auto feed = text.find('\n');
  auto line = text.substr(0, feed);
  if (feed != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
  text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
  return line;
}

// Block comments decorate their lines with leading `*`, however many.
std::string_view clean_line(std::string_view line) {
  line = trim(line);
  auto stars = line.find_first_not_of('*');
  line.remove_prefix(stars == std::string_view::npos ? line.size() : stars);
  return trim(line);
}

std::string clean_doc_text(std::string_view text) {
  std::string joined;
  bool first = true;
  while (!text.empty()) {
    auto line = take_line(text);
    if (!first) joined += '\n';
    joined += clean_line(line);
    first = false;
  }
  return std::string(trim(joined));
}

// --- Message sources --------------------------------------------------------------------------

Display expanded(TokenTree format_literal) {
  Display display{std::move(format_literal), {}};
  display.expand_shorthand();
  return display;
}

Display helper_message(const Attribute& helper) {
  auto literal = syntax::parse_string_argument(helper);
  if (!literal.ok()) {
    throw syntax::Panic(std::string(messages::kHelperArgumentsPrefix) +
                        syntax::debug_form(literal.error()));
  }
  return expanded(std::move(*literal));
}

Display doc_message(const Attribute& doc) {
  // `#[doc(hidden)]`, `#[doc = concat!(..)]`, `#[doc = 1]` and the like carry no text we can read.
  const TokenTree* literal = syntax::name_value_literal(doc);
  auto value = literal ? syntax::string_value(*literal) : std::nullopt;
  if (!value) throw syntax::Panic(std::string(messages::kNotImplemented));
  return expanded(syntax::make_string_literal(clean_doc_text(*value), literal->span));
}

}  // namespace

AttrsHelper::AttrsHelper(const std::vector<Attribute>& item_attrs)
    : ignore_extra_doc_attributes(any_path_is(item_attrs, "ignore_extra_doc_attributes")),
      prefix_enum_doc_attributes(any_path_is(item_attrs, "prefix_enum_doc_attributes")) {}

Result<std::optional<Display>> AttrsHelper::display(const std::vector<Attribute>& attrs) const {
  // The helper attribute wins outright: doc comments are then neither counted nor read.
  if (const Attribute* helper = first_with_path(attrs, kHelper)) {
    return std::optional<Display>(helper_message(*helper));
  }
  auto doc_count = count_with_path(attrs, "doc");
  if (doc_count > 1 && !ignore_extra_doc_attributes) {
    throw syntax::Panic(std::string(messages::kMultiLine));
  }
  const Attribute* doc = first_with_path(attrs, "doc");
  if (doc == nullptr) return std::optional<Display>();
  return std::optional<Display>(doc_message(*doc));
}

Result<std::optional<VariantDisplay>> AttrsHelper::display_with_input(
    const std::vector<Attribute>& enum_attrs, const std::vector<Attribute>& variant_attrs) const {
  std::optional<Display> enum_message;
  if (prefix_enum_doc_attributes) {
    auto read = display(enum_attrs);
    if (!read.ok()) return read.error();
    if (!read->has_value()) throw syntax::Panic(std::string(messages::kPrefixWithoutEnumMessage));
    enum_message = std::move(*read);
  }
  auto variant_message = display(variant_attrs);
  if (!variant_message.ok()) return variant_message.error();
  if (!variant_message->has_value()) return std::optional<VariantDisplay>();
  return std::optional<VariantDisplay>(
      VariantDisplay{std::move(**variant_message), std::move(enum_message)});
}

// --- Emission ---------------------------------------------------------------------------------

// `formatter` is mixed-site like the `fmt` parameter it names, so a field binding of the same
// name in the pattern cannot capture it.
void Display::to_tokens(TokenStream& out) const {
  syntax::Quote arguments;
  arguments.ident("formatter", Span::mixed_site())
      .punct(",")
      .token(format_literal)
      .tokens(argument_tokens);
  syntax::Quote call;
  call.ident("write").punct("!").group(syntax::Delimiter::Parenthesis, std::move(arguments));
  syntax::append(out, std::move(call).take());
}

namespace {

// `?; write!(formatter, ": ")?;` between the enum's message and the variant's.
TokenStream separator() {
  syntax::Quote arguments;
  arguments.ident("formatter", Span::mixed_site()).punct(",").literal("\": \"");
  syntax::Quote tokens;
  tokens.punct("?").punct(";").ident("write").punct("!");
  tokens.group(syntax::Delimiter::Parenthesis, std::move(arguments)).punct("?").punct(";");
  return std::move(tokens).take();
}

}  // namespace

void VariantDisplay::to_tokens(TokenStream& out) const {
  if (enum_message) {
    enum_message->to_tokens(out);
    syntax::append(out, separator());
  }
  variant_message.to_tokens(out);
}

}  // namespace tessivar::attr
