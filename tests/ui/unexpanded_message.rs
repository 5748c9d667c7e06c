// A placeholder that names nothing leaves the whole message as written, without arguments.
/// {} for {field}
#[derive(tessivar::Display)]
struct Positional {
    field: u8,
}
