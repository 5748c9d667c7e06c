"unterminated
 r##"x"# 'ab' b"\u{41}" /* /* nested */