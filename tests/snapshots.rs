//! Expansion snapshots: every `tests/snapshots/<name>.rs` is expanded by rustc
//! (`-Zunpretty=expanded`) and must equal `tests/snapshots/<name>.expanded`. Run with
//! `TESSIVAR_BLESS=1` to write the expected files from the current expansion instead.

#[path = "fixtures/compiler.rs"]
mod compiler;

use std::env;
use std::fs;
use std::path::PathBuf;

/// The expansion of one fixture, without the prelude lines that rustc puts in front.
fn expand(file: &PathBuf) -> String {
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
    let dir = compiler::test_file("snapshots");
    let bless = env::var_os("TESSIVAR_BLESS").is_some_and(|v| v == "1");
    let mut fixtures: Vec<PathBuf> = fs::read_dir(&dir)
        .expect("read tests/snapshots")
        .filter_map(Result::ok)
        .map(|entry| entry.path())
        .filter(|path| path.extension().is_some_and(|ext| ext == "rs"))
        .collect();
    fixtures.sort();
    assert!(!fixtures.is_empty(), "no fixtures in {}", dir.display());
    let mut differing = Vec::new();
    for fixture in &fixtures {
        let actual = expand(fixture);
        let expected_path = fixture.with_extension("expanded");
        if bless {
            fs::write(&expected_path, &actual).expect("write .expanded");
            continue;
        }
        let expected = fs::read_to_string(&expected_path).unwrap_or_default();
        if expected != actual {
            differing.push(format!(
                "{}:\n--- expected\n{expected}--- actual\n{actual}",
                fixture.display()
            ));
        }
    }
    assert!(
        differing.is_empty(),
        "expansions differ (TESSIVAR_BLESS=1 rewrites the snapshots):\n\n{}",
        differing.join("\n")
    );
}
