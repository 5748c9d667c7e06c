/// Disk error
#[derive(tessivar::Display)]
#[prefix_enum_doc_attributes]
pub enum DiskError {
    /// slot {0} is empty
    Empty(u8),
    /// read {bytes} of {wanted} bytes
    Short { bytes: usize, wanted: usize },
    /// unplugged
    Unplugged = 9,
}
