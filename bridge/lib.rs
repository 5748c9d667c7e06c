//! `#[derive(tessivar::Display)]` implements [`core::fmt::Display`] for a struct or an enum,
//! taking the text from its doc comment or from `#[tessivar("...")]`.
//!
//! ```
//! /// Hello {name}
//! #[derive(tessivar::Display)]
//! struct Greeting {
//!     name: String,
//! }
//!
//! assert_eq!(Greeting { name: "you".into() }.to_string(), "Hello you");
//! ```
//!
//! The crate has no dependencies: the derive is written in C++ (`src/` and `syntax/`), compiled
//! by the build script with the system C++ compiler (`$CXX`, or `c++`). This file is the entry;
//! its modules only carry tokens across to the core and back.

extern crate proc_macro;

mod ffi;
mod flatten;
mod rebuild;

use proc_macro::TokenStream;

/// Derives [`core::fmt::Display`] from the doc comment of a struct, or of each variant of an
/// enum.
///
/// # Messages
///
/// The message of a struct, or of a variant, is its doc comment, trimmed: blanks at both ends of
/// each line go, and so do leading `*` characters, so a `/** ... */` block reads naturally.
/// Lines are joined with a line feed. `#[tessivar("...")]` gives the message instead, taken
/// exactly as written.
///
/// ```
/// /// Connection reset
/// #[derive(tessivar::Display)]
/// struct Reset;
///
/// /**
///  * Disk full
///  */
/// #[derive(tessivar::Display)]
/// struct DiskFull;
///
/// /// This comment documents the type and is not the message.
/// #[derive(tessivar::Display)]
/// #[tessivar("  out of memory  ")]
/// struct OutOfMemory;
///
/// assert_eq!(Reset.to_string(), "Connection reset");
/// assert_eq!(DiskFull.to_string(), "Disk full");
/// assert_eq!(OutOfMemory.to_string(), "  out of memory  ");
/// ```
///
/// Helper attributes go after `#[derive(tessivar::Display)]`, as rustc asks of every derive's
/// helper attributes. A struct with neither a doc comment nor `#[tessivar]` gets no implementation at all.
///
/// # Field shorthand
///
/// `{name}` refers to the field `name`, and `{0}`, `{1}`, ... to the fields of a tuple struct or
/// tuple variant. A format specification may follow, as in `{name:?}` or `{0:>8}`; `{{` and
/// `}}` are literal braces. When a message holds a brace that is not part of a shorthand (such
/// as `{}` or a `{` at the end), the message is passed to `write!` unchanged.
///
/// ```
/// /// {0} of {1:>3} done
/// #[derive(tessivar::Display)]
/// struct Progress(u32, u32);
///
/// /// {id:?} left the room {{{room}}}
/// #[derive(tessivar::Display)]
/// struct Left {
///     id: &'static str,
///     room: u8,
/// }
///
/// assert_eq!(Progress(7, 10).to_string(), "7 of  10 done");
/// assert_eq!(Left { id: "ada", room: 7 }.to_string(), "\"ada\" left the room {7}");
/// ```
///
/// # Enums
///
/// Every variant needs a message of its own. With `#[prefix_enum_doc_attributes]`, each
/// variant's text is preceded by the enum's own message and `": "`. An enum without variants
/// derives an implementation that can never run.
///
/// ```
/// /// Storage
/// #[derive(tessivar::Display)]
/// #[prefix_enum_doc_attributes]
/// enum Storage {
///     /// disk {0} is full
///     Full(u8),
///     /// quota of {user} exceeded
///     Quota { user: String },
///     /// read-only
///     ReadOnly,
/// }
///
/// assert_eq!(Storage::Full(2).to_string(), "Storage: disk 2 is full");
/// assert_eq!(Storage::ReadOnly.to_string(), "Storage: read-only");
/// ```
///
/// # Generics
///
/// Each type parameter that the item declares without a trait bound gets a
/// `::core::fmt::Display` bound on the implementation; a parameter with some trait bound, such
/// as `T: Debug`, is left as written.
///
/// ```
/// use core::fmt::Debug;
///
/// /// got {value}, wanted {wanted:?}
/// #[derive(tessivar::Display)]
/// struct Mismatch<T, U: Debug> {
///     value: T,
///     wanted: U,
/// }
///
/// assert_eq!(Mismatch { value: 1, wanted: vec![2] }.to_string(), "got 1, wanted [2]");
/// ```
///
/// # Attributes
///
/// - `#[tessivar("...")]`: the message, as one string literal; it takes precedence over doc
///   comments.
/// - `#[ignore_extra_doc_attributes]` on the item: only the first doc line is the message. Without
///   it, more than one doc attribute (several `///` lines) is refused, so a longer comment does
///   not silently become part of the text; use a `/** */` block for a multi-line message.
/// - `#[prefix_enum_doc_attributes]` on an enum: prefix every variant's text with the enum's own.
///
/// # Errors
///
/// A union is refused with "Unions are not supported"; an enum whose variants have no messages
/// gets "Missing doc comments", and a single undocumented variant "missing doc comment". Misused
/// message attributes stop the derive with a message that says what to change.
#[proc_macro_derive(
    Display,
    attributes(ignore_extra_doc_attributes, prefix_enum_doc_attributes, tessivar)
)]
pub fn derive_error(input: TokenStream) -> TokenStream {
    let flat = flatten::Flattened::from_stream(input);
    let output = call_core(&flat);
    match output.status() {
        ffi::TSV_OK => output.rebuild(&flat.spans),
        ffi::TSV_PANIC => {
            let message = output.panic_message();
            drop(output);
            panic!("{}", message);
        }
        status => panic!("tessivar: unknown status {status} from the core"),
    }
}

/// The one call across the boundary.
fn call_core(flat: &flatten::Flattened) -> rebuild::Output {
    let input = flat.as_input();
    let mut output = rebuild::Output::empty();
    // SAFETY: `input` points into `flat`, which outlives the call; the core never unwinds and
    // leaves `output` owned by it until `tessivar_free`, which `Output` calls on drop.
    unsafe { ffi::tessivar_derive(&input, &mut output.0) };
    output
}
