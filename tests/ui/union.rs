/// A union
#[derive(tessivar::Display)]
union U {
    a: u8,
}
