// A union is refused before any attribute is read: none of these panics.
/// one
/// two
#[derive(tessivar::Display)]
#[tessivar(1)]
#[prefix_enum_doc_attributes]
union Unread {
    a: u8,
}

#[derive(tessivar::Display)]
pub union Public {
    a: u8,
}

#[derive(tessivar::Display)]
union Bare { a: u8 }
