//! A tour of `#[derive(tessivar::Display)]`. Run it with `cargo run --example basic`.

use tessivar::Display;

// The doc comment is the message; `{path}` and `{reason}` stand for the fields.
/// could not open {path}: {reason}
#[derive(Display)]
struct OpenError {
    path: String,
    reason: String,
}

// Tuple fields are named by their position.
/// {0} is {1} years old
#[derive(Display)]
struct Age(&'static str, u32);

// A unit struct prints its message as it stands.
/// nothing to do
#[derive(Display)]
struct Idle;

// A type parameter printed with `{}` needs `Display`; the derive adds that bound itself.
/// boxed: {value}
#[derive(Display)]
struct Boxed<T> {
    value: T,
}

// Format specifications work as in `format!`: here `Debug`, hexadecimal and padding.
/// {name:?} scored {score:#x} [{rank:>4}]
#[derive(Display)]
struct Score {
    name: &'static str,
    score: u32,
    rank: u8,
}

// `#[tessivar("...")]` gives the message without a doc comment.
#[derive(Display)]
#[tessivar("ready in {0}s")]
struct Countdown(u8);

// Each variant of an enum has its own message...
#[derive(Display)]
enum Shape {
    /// a circle of radius {radius}
    Circle { radius: f64 },
    /// a {0}x{1} rectangle
    Rectangle(u32, u32),
    /// a point
    Point,
}

// ...and `#[prefix_enum_doc_attributes]` puts the enum's own message in front of each.
/// disk error
#[derive(Display)]
#[prefix_enum_doc_attributes]
enum DiskError {
    /// slot {0} is empty
    Empty(u8),
    /// the disk was unplugged
    Unplugged,
}

fn main() {
    let open = OpenError {
        path: "/etc/motd".into(),
        reason: "permission denied".into(),
    };
    println!("{open}");
    println!("{}", Age("Ada", 36));
    println!("{Idle}");
    println!("{}", Boxed { value: 2.5 });
    println!(
        "{}",
        Score {
            name: "Bo",
            score: 255,
            rank: 3
        }
    );
    println!("{}", Countdown(3));
    for shape in [
        Shape::Circle { radius: 1.5 },
        Shape::Rectangle(3, 4),
        Shape::Point,
    ] {
        println!("{shape}");
    }
    println!("{}", DiskError::Empty(2));
    println!("{}", DiskError::Unplugged);
}
