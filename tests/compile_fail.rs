//! Compile-fail cases: every `tests/ui/<name>.rs` is compiled by the real rustc against the
//! built derive, and its diagnostics must equal `tests/ui/<name>.stderr`. Run with
//! `TESSIVAR_BLESS=1` to write the expected files from the current output instead.

use std::env;
use std::fs;
use std::path::{Path, PathBuf};

#[path = "fixtures/compiler.rs"]
mod compiler;

#[test]
fn ui() {
    let ui_dir = compiler::test_file("ui");
    let scratch = compiler::scratch_dir("ui");
    let bless = env::var_os("TESSIVAR_BLESS").is_some_and(|v| v == "1");

    let mut cases = rust_files(&ui_dir);
    cases.sort();
    assert!(!cases.is_empty(), "no cases in {}", ui_dir.display());
    let mut mismatches = Vec::new();
    for case in &cases {
        let name = case.file_stem().unwrap().to_string_lossy().into_owned();
        let actual = diagnostics(case, &name, &scratch);
        let expected_path = case.with_extension("stderr");
        if bless {
            fs::write(&expected_path, &actual).expect("write .stderr");
            continue;
        }
        let expected = fs::read_to_string(&expected_path).unwrap_or_default();
        if expected != actual {
            mismatches.push(format!("{name}.rs:\n{}", line_diff(&expected, &actual)));
        }
    }
    let _ = fs::remove_dir_all(&scratch);
    assert!(
        mismatches.is_empty(),
        "{} of {} compile-fail cases differ (TESSIVAR_BLESS=1 rewrites the .stderr files):\n\n{}",
        mismatches.len(),
        cases.len(),
        mismatches.join("\n")
    );
}

fn rust_files(dir: &Path) -> Vec<PathBuf> {
    fs::read_dir(dir)
        .expect("read tests/ui")
        .filter_map(Result::ok)
        .map(|entry| entry.path())
        .filter(|path| path.extension().is_some_and(|ext| ext == "rs"))
        .collect()
}

/// rustc's stderr for one case, with the case's path written as `$DIR/<name>.rs`.
fn diagnostics(case: &Path, name: &str, scratch: &Path) -> String {
    let output = compiler::run(
        compiler::rustc(case, scratch)
            .arg("--emit=metadata")
            .arg("--crate-name")
            .arg(format!("ui_{name}")),
    );
    let stderr = String::from_utf8_lossy(&output.stderr);
    stderr.replace(&case.display().to_string(), &format!("$DIR/{name}.rs"))
}

/// Lines only in the expectation start with `-`, lines only in the output with `+`.
fn line_diff(expected: &str, actual: &str) -> String {
    let old: Vec<&str> = expected.lines().collect();
    let new: Vec<&str> = actual.lines().collect();
    // Longest common subsequence table, filled from the end.
    let mut lcs = vec![vec![0usize; new.len() + 1]; old.len() + 1];
    for i in (0..old.len()).rev() {
        for j in (0..new.len()).rev() {
            lcs[i][j] = if old[i] == new[j] {
                lcs[i + 1][j + 1] + 1
            } else {
                lcs[i + 1][j].max(lcs[i][j + 1])
            };
        }
    }
    let (mut i, mut j, mut out) = (0, 0, String::new());
    while i < old.len() || j < new.len() {
        if i < old.len() && j < new.len() && old[i] == new[j] {
            out += &format!("   {}\n", old[i]);
            i += 1;
            j += 1;
        } else if j < new.len() && (i == old.len() || lcs[i][j + 1] >= lcs[i + 1][j]) {
            out += &format!("  +{}\n", new[j]);
            j += 1;
        } else {
            out += &format!("  -{}\n", old[i]);
            i += 1;
        }
    }
    out
}
