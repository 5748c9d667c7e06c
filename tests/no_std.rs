//! The derive works in a `#![no_std]` crate: compiles `tests/fixtures/no_std_lib.rs` with rustc.

#[path = "fixtures/compiler.rs"]
mod compiler;

use std::fs;

#[test]
fn no_std_library_compiles() {
    let scratch = compiler::scratch_dir("no-std");
    let fixture = compiler::test_file("fixtures/no_std_lib.rs");
    let output = compiler::run(
        compiler::rustc(&fixture, &scratch).args(["--crate-name", "tessivar_no_std"]),
    );
    let _ = fs::remove_dir_all(&scratch);
    let stderr = String::from_utf8_lossy(&output.stderr);
    assert!(output.status.success(), "rustc failed:\n{stderr}");
    assert!(stderr.is_empty(), "rustc warned:\n{stderr}");
}
