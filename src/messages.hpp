// The texts the library reports, each written once: the code that reports a text and the tests,
// the corpus run and the fuzzers that recognise it read the same constant, so rewording one
// cannot leave a checker accepting the old words. rustc's compile-fail cases in tests/ui pin the
// exact words as users see them. The parser's texts are in syntax/messages.hpp.
#pragma once

#include <string_view>

namespace tessivar::messages {

// Compile errors of the derive, over the item or over one variant.
inline constexpr std::string_view kUnion = "Unions are not supported";
inline constexpr std::string_view kMissingDocComments = "Missing doc comments";
inline constexpr std::string_view kMissingVariantDocComment = "missing doc comment";

// Panics of the derive: misuses of the message attributes.
inline constexpr std::string_view kNotImplemented = "not implemented";
inline constexpr std::string_view kMultiLine =
    "Multi-line comments are disabled by default by tessivar. Please consider using block doc "
    "comments (/** */) or adding the #[ignore_extra_doc_attributes] attribute to your type next "
    "to the derive.";
inline constexpr std::string_view kPrefixWithoutEnumMessage =
    "Missing doc comment on enum with #[prefix_enum_doc_attributes]. Please remove the attribute "
    "or add a doc comment to the enum itself.";
// Followed by the parser's error in its debug form, `Error("...")`.
inline constexpr std::string_view kHelperArgumentsPrefix =
    "#[tessivar(\"foo\")] must contain string arguments: ";

// The boundary's: a compile error for input nested deeper than the core accepts, and the panics
// for a buffer the bridge could not have written and for failures inside the core.
inline constexpr std::string_view kTooDeep = "nesting of delimiters is too deep";
inline constexpr std::string_view kMalformedExchangePrefix = "malformed token exchange: ";
inline constexpr std::string_view kInternalErrorPrefix = "internal error: ";
// An array, not a view: one object whose address the exchange recognises when it hands this text
// out without allocating it.
inline constexpr char kOutOfMemory[] = "out of memory";

}  // namespace tessivar::messages
