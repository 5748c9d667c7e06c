#[derive(tessivar::Display)]
#[prefix_enum_doc_attributes]
enum NoEnumMessage {
    /// the variant has one
    Variant,
}

// Also when no variant has a message: the panic comes at the first variant.
#[derive(tessivar::Display)]
#[prefix_enum_doc_attributes]
enum NothingAtAll {
    First,
    Second,
}
