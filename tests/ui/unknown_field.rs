/// no such {nope} field
#[derive(tessivar::Display)]
struct Named {
    field: u8,
}

#[derive(tessivar::Display)]
enum Tuple {
    /// second of one: {1}
    Variant(u8),
}

macro_rules! doc_from_argument {
    ($msg:literal) => {
        #[doc = $msg]
        #[derive(tessivar::Display)]
        struct FromMacro {
            v: u8,
        }
    };
}
doc_from_argument!("{w}");
