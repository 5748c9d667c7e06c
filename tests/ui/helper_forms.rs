// Every way the helper attribute's argument can fail to be one string literal.

#[derive(tessivar::Display)]
#[tessivar = "x"]
struct NameValue;

#[derive(tessivar::Display)]
#[tessivar()]
struct EmptyList;

#[derive(tessivar::Display)]
#[tessivar[]]
struct EmptyBrackets;

#[derive(tessivar::Display)]
#[tessivar(1)]
struct NotAString;

#[derive(tessivar::Display)]
#[tessivar(b"bytes")]
struct ByteString;

#[derive(tessivar::Display)]
#[tessivar("a", "b")]
struct TwoStrings;

#[derive(tessivar::Display)]
#[tessivar("a",)]
struct TrailingComma;

// The first helper attribute is read even when a doc comment would give a message.
/// documented
#[derive(tessivar::Display)]
#[tessivar(text)]
#[tessivar("valid")]
struct FirstIsMalformed;

#[derive(tessivar::Display)]
enum OnAVariant {
    #[tessivar(0)]
    Variant,
}
