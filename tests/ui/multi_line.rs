/// first line
/// second line
#[derive(tessivar::Display)]
struct TwoLines;

// A hidden doc attribute counts as a doc attribute, too.
#[derive(tessivar::Display)]
#[doc(hidden)]
/// text
struct HiddenAndText;

// The flag on a variant does not reach the message reading.
#[derive(tessivar::Display)]
enum OnAVariant {
    /// fine
    First,
    /// one
    /// two
    #[ignore_extra_doc_attributes]
    Second,
}

// The first variant has no message; the panic of the second comes before that is noticed.
#[derive(tessivar::Display)]
enum PanicBeforeMissing {
    First,
    /// one
    /// two
    Second,
}
