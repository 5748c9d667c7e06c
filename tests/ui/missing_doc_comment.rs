#[derive(tessivar::Display)]
#[repr(u8)]
enum WithDiscriminant {
    /// documented
    Ready = 3,
    #[allow(dead_code)] Code = 7,
    /// never reached: only the first undocumented variant is reported
    Later,
}

#[derive(tessivar::Display)]
enum Tuple {
    /// documented
    First,
    Pair(i32, i32),
    Unreported,
}

#[derive(tessivar::Display)]
enum Unit {
    /// documented
    Busy,
    Idle,
}

#[derive(tessivar::Display)]
enum Named {
    /// documented
    First,
    #[ignore_extra_doc_attributes]
    Point { x: i32, y: i32 },
}
