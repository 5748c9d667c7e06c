//! Items written by `macro_rules!`, with every kind of fragment where an item can carry one:
//! forwarded attributes (`$m:meta`), visibility (an empty one too), names, lifetimes, types,
//! paths, expressions, literals, token trees and whole items. The working ones are compiled into
//! this test and printed; the failing ones go through rustc, which must report the derive's
//! error at the place it reports it for the same item written by hand.

#![allow(dead_code)]

use std::path::Path;

#[path = "fixtures/compiler.rs"]
mod compiler;

use tessivar::Display;

// --- `$m:meta` on the item: doc comments, the helper and both flags -------------------------

// Doc comments may stand before the derive; the helper and the flags, as helper attributes of
// the derive, must follow it.
macro_rules! error_type {
    ($(#[$m:meta])* $v:vis struct $n:ident;) => {
        $(#[$m])*
        #[derive(tessivar::Display)]
        $v struct $n;
    };
}
error_type! {
    /// the disk is full
    pub struct DiskFull;
}
error_type! {
    /// no visibility
    struct Private;
}
macro_rules! flagged_type {
    ($(#[$m:meta])* $v:vis struct $n:ident;) => {
        #[derive(tessivar::Display)]
        $(#[$m])*
        $v struct $n;
    };
}
flagged_type! {
    /// first line
    /// second line
    #[ignore_extra_doc_attributes]
    pub(crate) struct IgnoredExtra;
}
flagged_type! {
    /// not this
    /// nor this
    #[tessivar("the helper")]
    struct Helped;
}

// --- `$m:meta` on the enum and its variants, `$n:ident` for the variants --------------------

macro_rules! error_enum {
    (
        $(#[$m:meta])* $v:vis enum $n:ident {
            $($(#[$vm:meta])* $var:ident $(= $e:expr)?),* $(,)?
        }
    ) => {
        #[derive(Display)]
        $(#[$m])*
        $v enum $n {
            $($(#[$vm])* $var $(= $e)?),*
        }
    };
}
error_enum! {
    /// Storage
    #[prefix_enum_doc_attributes]
    pub enum Storage {
        /// the disk is full
        Full = 1,
        #[tessivar("read only")]
        ReadOnly = 2 + 3,
        /// quiet
        Quiet,
    }
}
error_enum! {
    #[ignore_extra_doc_attributes]
    enum Plain {
        /// plain
        /// more
        Only,
    }
}

// --- `$n:ident` fields, `$t:ty` field types, `$l:lifetime` ----------------------------------

macro_rules! named {
    ($(#[$m:meta])* struct $n:ident<$l:lifetime> { $($f:ident: $t:ty),* }) => {
        $(#[$m])*
        #[derive(Display)]
        struct $n<$l> { $($f: $t),* }
    };
}
named! {
    /// {name} has {count}
    struct Counted<'a> { name: &'a str, count: u32 }
}

macro_rules! tuple {
    ($(#[$m:meta])* struct $n:ident($($t:ty),*);) => {
        $(#[$m])*
        #[derive(Display)]
        struct $n($($t),*);
    };
}
tuple! {
    /// {1} after {0}
    struct Pair(u8, &'static str);
}

// --- `$t:ty` as a generic default and as the bounded type of a predicate ----------------------

macro_rules! defaulted {
    ($n:ident, $t:ty) => {
        /// holds {0}
        #[derive(Display)]
        struct $n<T = $t>(T);
    };
}
defaulted!(Defaulted, u8);

/// A type that is `Clone` but not `Display`.
#[derive(Clone)]
struct Opaque;

macro_rules! bounded_by_fragment {
    ($n:ident, $b:ty) => {
        /// constrained
        #[derive(Display)]
        struct $n<T>(T)
        where
            $b: Clone;
    };
}
// `$b` stands for `T`, so `T: Clone` constrains `T` and no `Display` bound is added.
bounded_by_fragment!(BoundedByFragment, T);

// --- `$p:path` bounds, `$e:expr` const defaults, `$x:literal` -----------------------------------

macro_rules! path_bound {
    ($n:ident, $p:path) => {
        /// debug {0:?}
        #[derive(Display)]
        struct $n<T: $p>(T);
    };
}
path_bound!(PathBound, core::fmt::Debug);

macro_rules! const_default {
    ($n:ident, $e:expr) => {
        /// {0:?}
        #[derive(Display)]
        struct $n<const N: usize = $e>([u8; N]);
    };
}
const_default!(ConstDefault, { 1 + 1 });

macro_rules! literal_parts {
    ($doc:literal, $x:literal) => {
        #[derive(Display)]
        enum LiteralParts {
            #[doc = $doc]
            Code = $x,
        }
    };
}
literal_parts!("code", 7);

// --- `$tt:tt` and `$i:item` ---------------------------------------------------------------------

macro_rules! token_trees {
    ($($body:tt)*) => {
        #[derive(Display)]
        $($body)*
    };
}
token_trees! {
    /// tokens {x}
    struct TokenTrees { x: u8 }
}

macro_rules! whole_item {
    ($i:item) => {
        $i
    };
}
whole_item! {
    /// whole {0}
    #[derive(Display)]
    enum WholeItem {
        /// whole {0}
        V(u8),
    }
}

// --- Empty bound lists with punctuation right after the colon -----------------------------------

/// a {0}
#[derive(Display)]
struct EmptyBeforeSemi<T>(T)
where
    T:;

/// b {0}
#[derive(Display)]
struct EmptyBeforeComma<T, U>(T, U)
where
    T:,
    U: Clone;

/// c {t}
#[derive(Display)]
struct EmptyBeforeTrailingComma<T>
where
    T:,
{
    t: T,
}

/// d {0}
#[derive(Display)]
#[rustfmt::skip] // the `+` directly before `;`
struct LifetimeThenEmpty<'a, T>(&'a T)
where
    T: 'a +;

/// e {0}
#[derive(Display)]
struct EmptyThenLifetime<'b, T>(&'b T)
where
    T:,
    T: 'b;

#[derive(Display)]
enum EmptyInEnum<T>
where
    T:,
{
    /// f {0}
    V(T),
}

/// g
#[derive(Display)]
#[rustfmt::skip] // the `>` directly before `=`, dropped from the implementation's generics
struct DefaultAfterBound<T: Into<u8>= u8>(T);

#[test]
fn fragments_print_as_if_written_in_place() {
    let cases: &[(String, &str)] = &[
        (DiskFull.to_string(), "the disk is full"),
        (Private.to_string(), "no visibility"),
        (IgnoredExtra.to_string(), "first line"),
        (Helped.to_string(), "the helper"),
        (Storage::Full.to_string(), "Storage: the disk is full"),
        (Storage::ReadOnly.to_string(), "Storage: read only"),
        (Storage::Quiet.to_string(), "Storage: quiet"),
        (Plain::Only.to_string(), "plain"),
        (
            Counted {
                name: "box",
                count: 3,
            }
            .to_string(),
            "box has 3",
        ),
        (Pair(1, "two").to_string(), "two after 1"),
        (Defaulted(5).to_string(), "holds 5"),
        (BoundedByFragment(Opaque).to_string(), "constrained"),
        (PathBound(Some(1)).to_string(), "debug Some(1)"),
        (ConstDefault([1, 2]).to_string(), "[1, 2]"),
        (LiteralParts::Code.to_string(), "code"),
        (TokenTrees { x: 9 }.to_string(), "tokens 9"),
        (WholeItem::V(4).to_string(), "whole 4"),
        (EmptyBeforeSemi(1).to_string(), "a 1"),
        (EmptyBeforeComma(2, ()).to_string(), "b 2"),
        (EmptyBeforeTrailingComma { t: 3 }.to_string(), "c 3"),
        (LifetimeThenEmpty(&4).to_string(), "d 4"),
        (EmptyThenLifetime(&5).to_string(), "e 5"),
        (EmptyInEnum::V(6).to_string(), "f 6"),
        (DefaultAfterBound(7u8).to_string(), "g"),
    ];
    for (actual, expected) in cases {
        assert_eq!(actual, expected);
    }
    assert_eq!(Storage::Full as i32, 1);
    assert_eq!(LiteralParts::Code as i32, 7);
}

// --- Errors through rustc -----------------------------------------------------------------------

/// One failing item: its source, the message rustc reports first, and where.
struct ErrorCase {
    name: &'static str,
    source: &'static str,
    message: &'static str,
    line_column: (usize, usize),
}

const UNION_MACRO: &str = "macro_rules! item {
    ($(#[$m:meta])* $v:vis union $n:ident { $($f:ident: $t:ty),* }) => {
        #[derive(tessivar::Display)]
        $(#[$m])*
        $v union $n { $($f: $t),* }
    };
}
";

const ENUM_MACRO: &str = "macro_rules! item {
    ($(#[$m:meta])* $v:vis enum $n:ident { $($(#[$vm:meta])* $var:ident),* }) => {
        #[derive(tessivar::Display)]
        $(#[$m])*
        $v enum $n { $($(#[$vm])* $var),* }
    };
}
";

/// The macro definitions take lines 1 to 7: the derive's path at 3:18, the forwarded `#` at 4:11,
/// `$v` at 5:9 and the keyword at 5:12; the invocation starts on line 8.
const ERROR_CASES: &[ErrorCase] = &[
    ErrorCase {
        name: "union_empty_vis",
        source: "item! { union U { a: u8 } }",
        message: "Unions are not supported",
        line_column: (5, 12),
    },
    ErrorCase {
        name: "union_forwarded_doc",
        source: "item! { /// a union\nunion U { a: u8 } }",
        message: "Unions are not supported",
        line_column: (4, 11),
    },
    // A visibility given to `$v` is one invisible group, with the span of `$v` in the body.
    ErrorCase {
        name: "union_pub",
        source: "item! { pub union U { a: u8 } }",
        message: "Unions are not supported",
        line_column: (5, 9),
    },
    ErrorCase {
        name: "enum_empty_vis",
        source: "item! { enum E { A, B } }",
        message: "Missing doc comments",
        line_column: (5, 12),
    },
    ErrorCase {
        name: "enum_forwarded_flag",
        source: "item! { #[ignore_extra_doc_attributes] enum E { A } }",
        message: "Missing doc comments",
        line_column: (4, 11),
    },
    ErrorCase {
        name: "variant_undocumented",
        source: "item! { enum E { /// a\nA, B } }",
        message: "missing doc comment",
        line_column: (9, 4),
    },
    ErrorCase {
        name: "variant_forwarded_lines",
        source: "item! { enum E { /// a\n/// b\nA } }",
        message: "Multi-line comments are disabled by default by tessivar. Please consider using \
                  block doc comments (/** */) or adding the #[ignore_extra_doc_attributes] \
                  attribute to your type next to the derive.",
        line_column: (3, 18),
    },
];

#[test]
fn fragment_errors_start_where_the_item_does() {
    let scratch = compiler::scratch_dir("macro-fragments");
    let mut failures = Vec::new();
    for case in ERROR_CASES {
        let macro_source = if case.name.starts_with("union") {
            UNION_MACRO
        } else {
            ENUM_MACRO
        };
        let file = scratch.join(format!("{}.rs", case.name));
        std::fs::write(&file, format!("{macro_source}{}\n", case.source)).expect("write the case");
        let got = first_error(&file, &scratch);
        let want = (case.message.to_string(), case.line_column);
        if got != want {
            failures.push(format!("{}: got {got:?}, want {want:?}", case.name));
        }
    }
    let _ = std::fs::remove_dir_all(&scratch);
    assert!(failures.is_empty(), "{}", failures.join("\n"));
}

/// The first error rustc reports for `file`: its message (for a panic of the derive, the panic's
/// message) and the line and column it points at.
fn first_error(file: &Path, scratch: &Path) -> (String, (usize, usize)) {
    let output = compiler::run(compiler::rustc(file, scratch).arg("--emit=metadata"));
    let stderr = String::from_utf8_lossy(&output.stderr).into_owned();
    let mut lines = stderr.lines().skip_while(|line| !line.starts_with("error"));
    let mut message = lines
        .next()
        .and_then(|line| line.split_once(": "))
        .map_or(String::new(), |(_, message)| message.to_string());
    let mut location = (0, 0);
    for line in lines.by_ref() {
        if let Some(place) = line.trim_start().strip_prefix("--> ") {
            let mut parts = place.rsplit(':');
            let column = parts.next().and_then(|c| c.parse().ok()).unwrap_or(0);
            let line = parts.next().and_then(|l| l.parse().ok()).unwrap_or(0);
            location = (line, column);
            break;
        }
    }
    if message == "proc-macro derive panicked" {
        let help = lines.find_map(|line| line.trim_start().strip_prefix("= help: message: "));
        message = help.unwrap_or_default().to_string();
    }
    if location == (0, 0) {
        message += &format!("\n(no location in:\n{stderr})");
    }
    (message, location)
}
