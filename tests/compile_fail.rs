//! Compile-fail cases: every `tests/ui/<name>.rs` is compiled by the real rustc against the
//! built derive, and its diagnostics must equal `tests/ui/<name>.stderr`. Run with
//! `TESSIVAR_BLESS=1` to write the expected files from the current output instead.

use std::path::Path;

#[path = "fixtures/compiler.rs"]
mod compiler;
#[path = "fixtures/expected.rs"]
mod expected;

#[test]
fn ui() {
    let scratch = compiler::scratch_dir("ui");
    let result = expected::compare_each(&compiler::test_file("ui"), "stderr", |case| {
        diagnostics(case, &scratch)
    });
    let _ = std::fs::remove_dir_all(&scratch);
    assert!(
        result.mismatches.is_empty(),
        "{} of {} compile-fail cases differ (TESSIVAR_BLESS=1 rewrites the .stderr files):\n\n{}",
        result.mismatches.len(),
        result.fixtures,
        result.mismatches.join("\n")
    );
}

/// rustc's stderr for one case, with the case's path written as `$DIR/<name>.rs`.
fn diagnostics(case: &Path, scratch: &Path) -> String {
    let name = case.file_stem().unwrap().to_string_lossy();
    let output = compiler::run(
        compiler::rustc(case, scratch)
            .arg("--emit=metadata")
            .arg("--crate-name")
            .arg(format!("ui_{name}")),
    );
    let stderr = String::from_utf8_lossy(&output.stderr);
    stderr.replace(&case.display().to_string(), &format!("$DIR/{name}.rs"))
}
