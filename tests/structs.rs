//! Structs of every shape, derived and printed through `to_string()`.

#![allow(dead_code)]
// `Probe::<T>::IMPLEMENTS_DISPLAY` is known at compile time, but each check should fail as its
// own test rather than stop the build of all of them.
#![allow(clippy::assertions_on_constants)]

use std::fmt::Debug;

use tessivar::Display;

#[path = "fixtures/probe.rs"]
mod probe;
use probe::{NoDisplay, Probe};

/// Unit value
#[derive(Display)]
struct Unit;

/// {0} and {1}
#[derive(Display)]
struct Pair(&'static str, i32);

/// Hello {name}
#[derive(Display)]
struct Greeting {
    name: String,
    // Not named by the message: bound by the generated `let` all the same, without a warning.
    count: u32,
}

/// empty braces
#[derive(Display)]
struct EmptyBraces {}

/// empty parentheses
#[derive(Display)]
struct EmptyParens();

/// {0}{1}{2}{3}{4}{5}{6}{7}{8}{9}-{10}
#[derive(Display)]
struct Eleven(u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, u8);

/// {a}/{b}/{a}
#[derive(Display)]
struct Repeated {
    a: char,
    b: char,
}

// A raw identifier among the fields is bound by its raw name.
/// of kind {kind}
#[derive(Display)]
struct RawField {
    r#type: u8,
    kind: char,
}

/// {first} {last}
#[derive(Display)]
struct Borrowed<'a, 'b> {
    first: &'a str,
    last: &'b str,
}

/// holds {N} bytes: {bytes:?}
#[derive(Display)]
struct Bytes<const N: usize> {
    bytes: [u8; N],
}

// A bounded parameter, a defaulted const parameter and a lifetime in one declaration.
/// {0:?} of {N}
#[derive(Display)]
struct Buf<'a, T: Clone + Debug, const N: usize = 4>(&'a [T; N]);

/// wrapped {0}
#[derive(Display)]
struct Wrapper<T = String>(T);

/// Generic over {value}
#[derive(Display)]
struct Generic<T> {
    value: T,
}

/// debug {value:?}
#[derive(Display)]
struct DebugOnly<T: Debug> {
    value: T,
}

/// shown {value:?}
#[derive(Display)]
struct Shown<T>
where
    T: Debug,
{
    value: T,
}

// The trailing comma of the item's own where clause separates the predicate added for `U`.
/// {left:?} and {right}
#[derive(Display)]
struct TrailingComma<T, U>
where
    T: Debug,
{
    left: T,
    right: U,
}

// `T: 'a` is no trait bound, so `Display` joins that predicate.
/// points at {target}
#[derive(Display)]
struct Pointer<'a, T>
where
    T: 'a,
{
    target: &'a T,
}

// A predicate on `Vec<T>` constrains nothing about `T` itself.
/// {items:?} starting with {first}
#[derive(Display)]
struct Listing<T>
where
    Vec<T>: Debug,
{
    items: Vec<T>,
    first: T,
}

// `?Sized` counts as a trait bound: no `Display` is required of `T`.
/// opaque
#[derive(Display)]
struct Opaque<T: ?Sized>(Box<T>);

/// [{0:>8}] [{1:<4}] [{2:^7}] [{3:08.3}]
#[derive(Display)]
struct Aligned(&'static str, u8, char, f64);

/// {name:?} is {age:#x}
#[derive(Display)]
struct Specs {
    name: &'static str,
    age: u32,
}

#[derive(Display)]
#[tessivar("{value:#06x} / {value:b} / {value:e}")]
struct Hex {
    value: u32,
}

/// {{literal}} {{{inner}}} }}
#[derive(Display)]
struct Escapes {
    inner: u8,
}

/// from the doc comment
/// which has two lines and no flag: the helper attribute wins without a panic
#[derive(Display)]
#[tessivar("from the attribute {0}")]
struct Overridden(u8);

#[derive(Display)]
#[tessivar("  kept as written  ")]
struct Untrimmed;

#[derive(Display)]
#[tessivar(r"raw {x}")]
struct RawMessage {
    x: u8,
}

// An escaped brace is a brace: the scan reads the literal's value.
#[derive(Display)]
#[tessivar("\u{7b}x} escaped")]
struct EscapedBrace {
    x: u8,
}

#[derive(Display)]
#[tessivar("first")]
#[tessivar(1, 2, 3)]
struct SecondHelperIgnored;

/**
 * Block comment
 * over {lines} lines
 */
#[derive(Display)]
struct Block {
    lines: u8,
}

/**
 * first
 *
 ** second
 */
#[derive(Display)]
struct BlockStars;

/// **Note**: only the leading run of stars goes
#[derive(Display)]
struct Note;

/// first line only
/// second line
/// third {x}
#[derive(Display)]
#[ignore_extra_doc_attributes]
struct Extra {
    x: u8,
}

// Attributes before and after the derive are all read, in source order.
/// before the derive
#[derive(Display)]
/// after the derive
#[ignore_extra_doc_attributes]
/// after the flag
struct FlagFirst;

#[allow(clippy::empty_docs)] // the empty comment is the case under test
///
#[derive(Display)]
struct EmptyDoc;

#[doc = "a\nb\r\n\u{a0}c\u{3000}\n\n"]
#[derive(Display)]
struct HandWritten;

#[doc = "x\ry\u{200b}"]
#[derive(Display)]
struct InnerWhiteSpace;

/// with a prefix flag that means nothing here
#[derive(Display)]
#[prefix_enum_doc_attributes]
struct PrefixOnStruct;

// `{self}` names the receiver; printing it would recurse, so only the impl's existence counts.
/// {self}
#[derive(Display)]
struct SelfReference;

// No message: the derive adds nothing.
#[derive(Display)]
struct Silent {
    x: u8,
}

#[derive(Display)]
#[ignore_extra_doc_attributes]
#[prefix_enum_doc_attributes]
struct SilentWithFlags;

#[derive(Debug)]
struct NotDisplay;

macro_rules! field_struct {
    ($name:ident, $t:ty) => {
        /// made by a macro: {value}
        #[derive(Display)]
        struct $name {
            value: $t,
        }
    };
}
field_struct!(FromMacro, u16);

macro_rules! tuple_struct {
    ($name:ident) => {
        /// tuple by a macro: {0}
        #[derive(Display)]
        pub struct $name(pub &'static str);
    };
}
tuple_struct!(TupleFromMacro);

#[test]
fn every_shape_of_struct() {
    let cases: [(String, &str); 8] = [
        (Unit.to_string(), "Unit value"),
        (Pair("x", -3).to_string(), "x and -3"),
        (
            Greeting {
                name: "world".into(),
                count: 2,
            }
            .to_string(),
            "Hello world",
        ),
        (EmptyBraces {}.to_string(), "empty braces"),
        (EmptyParens().to_string(), "empty parentheses"),
        (
            Eleven(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10).to_string(),
            "0123456789-10",
        ),
        (Repeated { a: 'a', b: 'b' }.to_string(), "a/b/a"),
        (
            RawField {
                r#type: 0,
                kind: 'k',
            }
            .to_string(),
            "of kind k",
        ),
    ];
    for (actual, expected) in cases {
        assert_eq!(actual, expected);
    }
}

#[test]
fn lifetimes_const_parameters_and_defaults() {
    assert_eq!(
        Borrowed {
            first: "Ada",
            last: "Lovelace"
        }
        .to_string(),
        "Ada Lovelace"
    );
    assert_eq!(
        Bytes { bytes: [1, 2, 3] }.to_string(),
        "holds 3 bytes: [1, 2, 3]"
    );
    assert_eq!(Buf(&['a'; 4]).to_string(), "['a', 'a', 'a', 'a'] of 4");
    assert_eq!(Buf::<u8, 2>(&[7, 8]).to_string(), "[7, 8] of 2");
    let defaulted: Wrapper = Wrapper("text".into());
    assert_eq!(defaulted.to_string(), "wrapped text");
    assert_eq!(Wrapper(1.5).to_string(), "wrapped 1.5");
}

#[test]
fn type_parameters_and_where_clauses() {
    assert_eq!(Generic { value: 'g' }.to_string(), "Generic over g");
    // `NotDisplay` has no `Display`: no such bound may have been added for `T: Debug`.
    assert_eq!(
        DebugOnly { value: NotDisplay }.to_string(),
        "debug NotDisplay"
    );
    assert_eq!(Shown { value: NotDisplay }.to_string(), "shown NotDisplay");
    assert_eq!(
        TrailingComma {
            left: NotDisplay,
            right: 5
        }
        .to_string(),
        "NotDisplay and 5"
    );
    assert_eq!(Pointer { target: &9 }.to_string(), "points at 9");
    assert_eq!(
        Listing {
            items: vec![1, 2],
            first: 1
        }
        .to_string(),
        "[1, 2] starting with 1"
    );
    let opaque: Opaque<dyn std::any::Any> = Opaque(Box::new(NotDisplay));
    assert_eq!(opaque.to_string(), "opaque");
}

#[test]
fn added_bounds_are_exactly_display() {
    assert!(Probe::<Generic<u8>>::IMPLEMENTS_DISPLAY);
    assert!(!Probe::<Generic<NotDisplay>>::IMPLEMENTS_DISPLAY);
    assert!(!Probe::<Pointer<'static, NotDisplay>>::IMPLEMENTS_DISPLAY);
    assert!(Probe::<DebugOnly<NotDisplay>>::IMPLEMENTS_DISPLAY);
    assert!(Probe::<Opaque<str>>::IMPLEMENTS_DISPLAY);
}

#[test]
fn format_specifications_pass_through() {
    assert_eq!(
        Aligned("right", 7, 'c', 1.23456).to_string(),
        "[   right] [7   ] [   c   ] [0001.235]"
    );
    assert_eq!(
        Specs {
            name: "Bo",
            age: 255
        }
        .to_string(),
        "\"Bo\" is 0xff"
    );
    assert_eq!(Hex { value: 10 }.to_string(), "0x000a / 1010 / 1e1");
    assert_eq!(Escapes { inner: 4 }.to_string(), "{literal} {4} }");
}

#[test]
fn helper_attribute_gives_the_message_as_written() {
    assert_eq!(Overridden(3).to_string(), "from the attribute 3");
    assert_eq!(Untrimmed.to_string(), "  kept as written  ");
    assert_eq!(RawMessage { x: 1 }.to_string(), "raw 1");
    assert_eq!(EscapedBrace { x: 2 }.to_string(), "2 escaped");
    assert_eq!(SecondHelperIgnored.to_string(), "first");
}

#[test]
fn doc_comments_are_cleaned_line_by_line() {
    assert_eq!(
        Block { lines: 2 }.to_string(),
        "Block comment\nover 2 lines"
    );
    assert_eq!(BlockStars.to_string(), "first\n\nsecond");
    assert_eq!(
        Note.to_string(),
        "Note**: only the leading run of stars goes"
    );
    assert_eq!(Extra { x: 1 }.to_string(), "first line only");
    assert_eq!(FlagFirst.to_string(), "before the derive");
    assert_eq!(EmptyDoc.to_string(), "");
    assert_eq!(HandWritten.to_string(), "a\nb\nc");
    assert_eq!(InnerWhiteSpace.to_string(), "x\ry\u{200b}");
    assert_eq!(
        PrefixOnStruct.to_string(),
        "with a prefix flag that means nothing here"
    );
}

#[test]
fn keyword_shorthand_names_the_receiver() {
    assert!(Probe::<SelfReference>::IMPLEMENTS_DISPLAY);
}

#[test]
fn structs_without_a_message_get_no_display() {
    assert!(!Probe::<Silent>::IMPLEMENTS_DISPLAY);
    assert!(!Probe::<SilentWithFlags>::IMPLEMENTS_DISPLAY);
    assert!(Probe::<Unit>::IMPLEMENTS_DISPLAY);
}

#[test]
fn structs_made_by_macro_rules() {
    assert_eq!(
        FromMacro { value: 65535 }.to_string(),
        "made by a macro: 65535"
    );
    assert_eq!(
        TupleFromMacro("inside").to_string(),
        "tuple by a macro: inside"
    );
}

// The generated code must not care about the names in scope where the item is written.
mod shadowed_names {
    #![allow(non_camel_case_types)]
    struct core;
    struct fmt;
    struct Formatter;
    struct Result;

    /// shadowing {0}
    #[derive(tessivar::Display)]
    pub struct Shadowed(pub u8);
}

#[test]
fn absolute_paths_survive_shadowing() {
    assert_eq!(shadowed_names::Shadowed(1).to_string(), "shadowing 1");
}
