x = ("s {a}", r#"raw "x" {b}"#, b"by\x7f", br"r", c"c\0x", 'c', '\u{1F600}', b'\n', 1u8, 0x1F_i32, 1.5e-3f64, 1e10, "line\
   cont", "\u{7b}{\u{7d}", "suffix"sfx);