//! The derive applied to real items, checked through the `Display` implementations it makes.

#![allow(dead_code)]

/// Hello {name}
#[derive(tessivar::Display)]
struct Greeting {
    name: &'static str,
}

/// {0} and {1}
#[derive(tessivar::Display)]
struct Pair(u8, &'static str);

#[derive(tessivar::Display)]
enum Shape {
    /// a circle of radius {radius}
    Circle { radius: u32 },
    /// a square
    Square,
    /// a line from {0} to {1}
    Line(i32, i32),
}

/// Generic over {value}
#[derive(tessivar::Display)]
struct Wrapper<T> {
    value: T,
}

// No doc comment: the derive adds nothing, so a hand-written implementation does not conflict.
#[derive(tessivar::Display)]
struct Silent;

impl std::fmt::Display for Silent {
    fn fmt(&self, f: &mut std::fmt::Formatter) -> std::fmt::Result {
        f.write_str("by hand")
    }
}

/// of kind {kind}
#[derive(tessivar::Display)]
struct Keyword {
    r#type: u8,
    kind: char,
}

#[test]
fn named_fields_fill_the_message() {
    assert_eq!(Greeting { name: "world" }.to_string(), "Hello world");
}

#[test]
fn unnamed_fields_fill_the_message_by_position() {
    assert_eq!(Pair(7, "eight").to_string(), "7 and eight");
}

#[test]
fn every_variant_has_its_own_message() {
    assert_eq!(
        Shape::Circle { radius: 3 }.to_string(),
        "a circle of radius 3"
    );
    assert_eq!(Shape::Square.to_string(), "a square");
    assert_eq!(Shape::Line(-1, 2).to_string(), "a line from -1 to 2");
}

#[test]
fn type_parameters_get_a_display_bound() {
    assert_eq!(Wrapper { value: 1.5 }.to_string(), "Generic over 1.5");
}

#[test]
fn an_item_without_a_message_stays_without_display() {
    assert_eq!(Silent.to_string(), "by hand");
}

#[test]
fn raw_identifiers_survive_the_round_trip() {
    assert_eq!(
        Keyword {
            r#type: 0,
            kind: 'k'
        }
        .to_string(),
        "of kind k"
    );
}
