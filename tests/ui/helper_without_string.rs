#[derive(tessivar::Display)]
#[tessivar]
struct S;
