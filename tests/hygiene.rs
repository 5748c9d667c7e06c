//! Names that the generated code shares with the user's item: a field called `formatter`, and
//! messages that reach the derive through `macro_rules!` fragments.

#![allow(dead_code)]

use tessivar::Display;

/// {formatter}
#[derive(Display)]
struct FormatterField {
    formatter: u8,
}

/// {formatter:?} and {other}
#[derive(Display)]
struct FormatterAmongOthers<'a> {
    other: &'a str,
    formatter: &'a str,
}

/// Wrapped
#[derive(Display)]
#[prefix_enum_doc_attributes]
enum FormatterVariant {
    /// named {formatter}
    Named { formatter: char },
    /// plain
    Plain,
}

#[derive(Display)]
enum FormatterWithoutPrefix {
    /// only {formatter}
    Only { formatter: i8 },
}

#[test]
fn a_field_named_formatter_prints_the_field() {
    assert_eq!(FormatterField { formatter: 7 }.to_string(), "7");
    assert_eq!(
        FormatterAmongOthers {
            other: "b",
            formatter: "a"
        }
        .to_string(),
        "\"a\" and b"
    );
    // Under the prefix flag the enum message and the separator are written through the
    // formatter as well, with the field in scope.
    assert_eq!(
        FormatterVariant::Named { formatter: 'f' }.to_string(),
        "Wrapped: named f"
    );
    assert_eq!(FormatterVariant::Plain.to_string(), "Wrapped: plain");
    assert_eq!(
        FormatterWithoutPrefix::Only { formatter: -1 }.to_string(),
        "only -1"
    );
}

// The message arrives from the caller, the fields are written in the macro body: the shorthand
// arguments carry the span of the caller's literal and must still find the fields.
macro_rules! doc_from_argument {
    ($msg:expr) => {
        #[doc = $msg]
        #[derive(Display)]
        struct DocFromArgument {
            v: u8,
        }

        #[derive(Display)]
        enum DocFromArgumentEnum {
            #[doc = $msg]
            Variant { v: u8 },
        }
    };
}
doc_from_argument!("value {v}");

macro_rules! tuple_doc_from_argument {
    ($msg:literal) => {
        #[doc = $msg]
        #[derive(Display)]
        struct TupleDocFromArgument(u8, u8);
    };
}
tuple_doc_from_argument!("{1} before {0}");

macro_rules! helper_from_literal {
    ($text:literal) => {
        #[derive(Display)]
        #[tessivar($text)]
        struct HelperFromLiteral {
            v: u8,
        }
    };
}
helper_from_literal!("literal {v:>3}");

macro_rules! helper_from_expr {
    ($text:expr) => {
        #[derive(Display)]
        enum HelperFromExpr {
            #[tessivar($text)]
            Variant(u8),
        }
    };
}
helper_from_expr!("expr {0}");

// The prefix flag reads the enum's message from a fragment, too.
macro_rules! prefixed_from_argument {
    ($enum_msg:literal, $variant_msg:literal) => {
        #[doc = $enum_msg]
        #[derive(Display)]
        #[prefix_enum_doc_attributes]
        enum PrefixedFromArgument {
            #[doc = $variant_msg]
            Variant { v: u8 },
        }
    };
}
prefixed_from_argument!("Outer", "inner {v}");

// A whole item passed through the macro behaves as if it were written in place.
macro_rules! pass_through {
    ($item:item) => {
        $item
    };
}
pass_through! {
    /// passed {0}
    #[derive(Display)]
    struct PassedThrough(u8);
}

#[test]
fn messages_from_macro_fragments_resolve_to_the_fields() {
    assert_eq!(DocFromArgument { v: 1 }.to_string(), "value 1");
    assert_eq!(DocFromArgumentEnum::Variant { v: 2 }.to_string(), "value 2");
    assert_eq!(TupleDocFromArgument(1, 2).to_string(), "2 before 1");
    assert_eq!(HelperFromLiteral { v: 3 }.to_string(), "literal   3");
    assert_eq!(HelperFromExpr::Variant(4).to_string(), "expr 4");
    assert_eq!(
        PrefixedFromArgument::Variant { v: 5 }.to_string(),
        "Outer: inner 5"
    );
    assert_eq!(PassedThrough(6).to_string(), "passed 6");
}
