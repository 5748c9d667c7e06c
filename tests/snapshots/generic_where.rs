/// {value} tagged {tags:?}
#[derive(tessivar::Display)]
pub struct Tagged<'a, T, U: core::fmt::Debug, const N: usize>
where
    T: 'a,
    U: Clone,
{
    pub value: &'a T,
    pub tags: [U; N],
}
