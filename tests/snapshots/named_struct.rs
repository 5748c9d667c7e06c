/// Hello {name}, you have {count:>3} messages
#[derive(tessivar::Display)]
pub struct Greeting {
    pub name: String,
    pub count: u32,
    pub unused: bool,
}
