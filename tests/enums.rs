//! Enums: one message per variant, the optional enum prefix, and enums without variants.

#![allow(dead_code, non_camel_case_types)]
// `Probe::<T>::IMPLEMENTS_DISPLAY` is known at compile time, but each check should fail as its
// own test rather than stop the build of all of them.
#![allow(clippy::assertions_on_constants)]

use std::fmt::{self, Debug};

use tessivar::Display;

#[path = "fixtures/probe.rs"]
mod probe;
use probe::{NoDisplay, Probe};

#[derive(Display)]
enum Shape {
    /// a point
    Point,
    /// a line from {0} to {1}
    Line(i32, i32),
    /// a circle of radius {radius} at {center:?}
    Circle { center: (i32, i32), radius: u32 },
    /// nothing in braces
    EmptyBraces {},
    /// nothing in parentheses
    EmptyParens(),
    /// {from} -> {to}
    Trailing { from: u8, to: u8 },
}

#[derive(Display)]
enum Wide {
    /// {0}{1}{2}{3}{4}{5}{6}{7}{8}{9}-{10}
    Eleven(u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, u8),
}

#[derive(Display, Clone, Copy)]
#[repr(u8)]
enum Code {
    /// ready
    Ready = 3,
    /// busy ({0})
    Busy(u8) = 7,
    /// gone
    Gone,
}

#[derive(Display)]
enum Tree<T> {
    /// leaf {0}
    Leaf(T),
    /// node of {0} children
    Node(usize),
}

#[derive(Display)]
enum Inspect<'a, T: Debug>
where
    T: 'a,
{
    /// seen {0:?}
    Seen(&'a T),
    /// unseen
    Unseen,
}

#[derive(Display)]
enum RawNames {
    /// a keyword variant holding {value}
    r#match { value: u8, r#type: u8 },
    /// a raw tuple variant
    r#loop(u8),
}

#[derive(Display)]
enum Overridden {
    /// from the doc comment
    #[tessivar("from the attribute {0:>3}")]
    Attr(u8),
    #[tessivar("no doc comment at all")]
    Bare,
}

/// Disk error
#[derive(Display)]
#[prefix_enum_doc_attributes]
enum DiskError {
    /// slot {0} is empty
    Empty(u8),
    /// read {bytes} bytes
    Short { bytes: usize },
    /// unplugged
    Unplugged,
}

#[derive(Display)]
#[tessivar("Net")]
#[prefix_enum_doc_attributes]
enum NetError {
    #[tessivar("timeout")]
    Timeout,
}

/// An enum whose own doc comment
/// spans two lines and is never read without the prefix flag
#[derive(Display)]
enum UnreadEnumDoc {
    /// only the variant speaks
    Only,
}

#[derive(Display)]
#[ignore_extra_doc_attributes]
enum ManyLines {
    /// first line of the variant
    /// second line of the variant
    Variant,
}

#[derive(Display)]
enum FlagOnVariantOnly {
    /// a
    #[prefix_enum_doc_attributes]
    A,
}

#[derive(Display)]
enum Never {}

/// several
/// doc lines
#[derive(Display)]
#[prefix_enum_doc_attributes]
#[tessivar = 1]
enum NeverWithAttributes {}

#[derive(Display)]
enum Formatter {
    /// the enum may be called Formatter too: {0}
    Variant(u8),
}

macro_rules! status_enum {
    ($name:ident, $variant:ident) => {
        #[derive(Display)]
        pub enum $name {
            /// made by a macro: {0}
            $variant(u8),
        }
    };
}
status_enum!(FromMacro, Only);

#[test]
fn every_kind_of_variant() {
    let cases: [(String, &str); 7] = [
        (Shape::Point.to_string(), "a point"),
        (Shape::Line(-1, 2).to_string(), "a line from -1 to 2"),
        (
            Shape::Circle {
                center: (0, 1),
                radius: 5,
            }
            .to_string(),
            "a circle of radius 5 at (0, 1)",
        ),
        (Shape::EmptyBraces {}.to_string(), "nothing in braces"),
        (Shape::EmptyParens().to_string(), "nothing in parentheses"),
        (Shape::Trailing { from: 1, to: 2 }.to_string(), "1 -> 2"),
        (
            Wide::Eleven(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10).to_string(),
            "0123456789-10",
        ),
    ];
    for (actual, expected) in cases {
        assert_eq!(actual, expected);
    }
}

#[test]
fn discriminants_are_left_alone() {
    assert_eq!(Code::Ready.to_string(), "ready");
    assert_eq!(Code::Busy(2).to_string(), "busy (2)");
    assert_eq!(Code::Gone.to_string(), "gone");
}

#[test]
fn generic_enums() {
    assert_eq!(Tree::Leaf("x").to_string(), "leaf x");
    assert_eq!(Tree::<u8>::Node(3).to_string(), "node of 3 children");
    assert!(!Probe::<Tree<Vec<u8>>>::IMPLEMENTS_DISPLAY);

    #[derive(Debug)]
    struct NotDisplay;
    assert_eq!(Inspect::Seen(&NotDisplay).to_string(), "seen NotDisplay");
    assert_eq!(Inspect::<NotDisplay>::Unseen.to_string(), "unseen");
}

#[test]
fn raw_identifiers_as_variants_and_fields() {
    assert_eq!(
        RawNames::r#match {
            value: 1,
            r#type: 2
        }
        .to_string(),
        "a keyword variant holding 1"
    );
    assert_eq!(RawNames::r#loop(0).to_string(), "a raw tuple variant");
}

#[test]
fn helper_attribute_on_variants() {
    assert_eq!(Overridden::Attr(7).to_string(), "from the attribute   7");
    assert_eq!(Overridden::Bare.to_string(), "no doc comment at all");
}

#[test]
fn enum_message_as_prefix() {
    assert_eq!(
        DiskError::Empty(2).to_string(),
        "Disk error: slot 2 is empty"
    );
    assert_eq!(
        DiskError::Short { bytes: 10 }.to_string(),
        "Disk error: read 10 bytes"
    );
    assert_eq!(DiskError::Unplugged.to_string(), "Disk error: unplugged");
    assert_eq!(NetError::Timeout.to_string(), "Net: timeout");
}

#[test]
fn flags_and_doc_lines() {
    assert_eq!(UnreadEnumDoc::Only.to_string(), "only the variant speaks");
    assert_eq!(ManyLines::Variant.to_string(), "first line of the variant");
    assert_eq!(FlagOnVariantOnly::A.to_string(), "a");
    assert_eq!(
        Formatter::Variant(1).to_string(),
        "the enum may be called Formatter too: 1"
    );
    assert_eq!(FromMacro::Only(4).to_string(), "made by a macro: 4");
}

// A failed write of the prefix or of the separator ends `fmt` at once.
#[test]
fn prefix_errors_stop_the_arm() {
    // Fails the write numbered `fail_at` (from 0) and records every other one.
    struct Recorder {
        fail_at: usize,
        calls: usize,
        written: String,
    }
    impl fmt::Write for Recorder {
        fn write_str(&mut self, s: &str) -> fmt::Result {
            self.calls += 1;
            if self.calls - 1 == self.fail_at {
                return Err(fmt::Error);
            }
            self.written.push_str(s);
            Ok(())
        }
    }
    for (fail_at, written) in [
        (0, ""),
        (1, "Disk error"),
        (2, "Disk error: "),
        (3, "Disk error: unplugged"),
    ] {
        let mut out = Recorder {
            fail_at,
            calls: 0,
            written: String::new(),
        };
        let result = fmt::write(&mut out, format_args!("{}", DiskError::Unplugged));
        assert_eq!(result.is_err(), fail_at < 3, "failing write {fail_at}");
        assert_eq!(out.written, written, "failing write {fail_at}");
    }
}

#[test]
fn enums_without_variants_still_implement_display() {
    assert!(Probe::<Never>::IMPLEMENTS_DISPLAY);
    assert!(Probe::<NeverWithAttributes>::IMPLEMENTS_DISPLAY);
}
