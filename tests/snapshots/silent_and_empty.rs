// No message: the wrapper stays empty.
#[derive(tessivar::Display)]
pub struct Silent {
    pub x: u8,
}

// No variants: nothing is read, and the body cannot be reached.
/// two lines
/// without the flag
#[derive(tessivar::Display)]
#[prefix_enum_doc_attributes]
pub enum Never {}
