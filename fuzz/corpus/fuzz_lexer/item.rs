//! inner
/// outer {a}
/** block
 * x */
#[derive(Display)]
pub struct S<'a, T>(&'a T, u8) where T: Fn() -> u8;
