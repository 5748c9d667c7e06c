#[derive(tessivar::Display)]
#[doc = concat!("a", "b")]
struct MacroValue;

#[derive(tessivar::Display)]
#[ignore_extra_doc_attributes]
#[doc(hidden)]
/// text
struct HiddenFirst;

#[derive(tessivar::Display)]
enum OnAVariant {
    #[doc = concat!("v")]
    Variant,
}
