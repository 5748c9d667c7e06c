//! Expansion snapshots: every `tests/snapshots/<name>.rs` is expanded by rustc
//! (`-Zunpretty=expanded`) and must equal `tests/snapshots/<name>.expanded`. Run with
//! `TESSIVAR_BLESS=1` to write the expected files from the current expansion instead.

#[path = "fixtures/compiler.rs"]
mod compiler;
#[path = "fixtures/expected.rs"]
mod expected;

use std::fs;
use std::path::Path;

/// The expansion of one fixture, without the prelude lines that rustc puts in front.
fn expand(file: &Path) -> String {
    let scratch = compiler::scratch_dir("snapshot");
    // The expansion printer is unstable; the variable lets the stable compiler run it.
    let output = compiler::run(
        compiler::rustc(file, &scratch)
            .arg("-Zunpretty=expanded")
            .env("RUSTC_BOOTSTRAP", "1"),
    );
    let _ = fs::remove_dir_all(&scratch);
    let stderr = String::from_utf8_lossy(&output.stderr);
    assert!(
        output.status.success(),
        "{}: rustc failed:\n{stderr}",
        file.display()
    );
    let stdout = String::from_utf8(output.stdout).expect("expansion is UTF-8");
    let prelude = [
        "#![feature(prelude_import)]",
        "#[prelude_import]",
        "use std::prelude::rust_2021::*;",
        "#[macro_use]",
        "extern crate std;",
    ];
    let mut lines = stdout.lines().peekable();
    while lines
        .next_if(|line| prelude.contains(&line.trim()))
        .is_some()
    {}
    lines.map(|line| format!("{line}\n")).collect()
}

#[test]
fn expansions_match_the_snapshots() {
    let result = expected::compare_each(&compiler::test_file("snapshots"), "expanded", expand);
    assert!(
        result.mismatches.is_empty(),
        "{} of {} expansions differ (TESSIVAR_BLESS=1 rewrites the snapshots):\n\n{}",
        result.mismatches.len(),
        result.fixtures,
        result.mismatches.join("\n")
    );
}
