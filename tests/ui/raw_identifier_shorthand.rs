// The shorthand stops at `#`: `{r#type}` becomes `{#type}` with the argument `r`.
/// {r#type}
#[derive(tessivar::Display)]
struct Keyword {
    r#type: u8,
}
