/// The enum's own comment is no variant message
#[derive(tessivar::Display)]
enum Documented {
    A,
    B(u8),
}

#[derive(tessivar::Display)]
pub enum Public {
    Only,
}

#[derive(tessivar::Display)]
enum Bare { Only }

// The enum's message alone does not count, with the prefix flag either.
/// Prefix
#[derive(tessivar::Display)]
#[prefix_enum_doc_attributes]
enum PrefixOnly {
    Only,
}
