//! Builds the C++ core (every `.cpp` under `src/` and `syntax/`) into a static library that the
//! proc-macro links. Only the standard library is used: the crate has no dependencies.
//!
//! The sources are compiled as a few unity units, each a generated file in `OUT_DIR` that
//! includes a share of them (see `UNITS`): every unit parses the standard headers and instantiates
//! the templates its files use again, which costs more than most files' own code, so fewer units
//! take less processor time, while more of them finish sooner on many cores. The tree keeps one
//! file per concern, and CMake still compiles them one by one for the tests.
//!
//! Every user pays for this build once per clean build, so the C++ may leave its plainest idiom
//! for compile time, but only where that saves a measured 1% or more of the crate's clean-build
//! processor time: about 250M instructions of the compiler (callgrind) on the unit holding the
//! code. Such a place says "a measured compile-time saving (see build.rs)". At the last count:
//! plain loops for `<algorithm>` in `src/attr.cpp` saved 1.3%, the out-of-line where-clause copy
//! and growth in `syntax/ast.cpp` 3%; a hand-made integer-to-text and `get_if` for `get` saved
//! under 0.3% each and were given up, and `std::visit` in place of `get_if` checks would cost
//! 0.3%, so either may stand.
//!
//! Before compiling, it checks that `src/exchange.h` and `bridge/ffi.rs` give every shared value
//! of the exchange the same number, so that a value changed on one side alone stops the build.

use std::env;
use std::ffi::OsString;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;
use std::sync::atomic::{AtomicUsize, Ordering};
use std::sync::Mutex;
use std::thread;

const SOURCE_DIRS: [&str; 2] = ["src", "syntax"];
/// The exchange format's declaration in the core and its mirror in the bridge.
const EXCHANGE_HEADER: &str = "src/exchange.h";
const RUST_MIRROR: &str = "bridge/ffi.rs";
const LIBRARY: &str = "tessivar_core";
/// `-O1` compiles in about two thirds of the time of `-O2`, and a derive spends microseconds in
/// the core, so the faster build is worth far more than the faster code.
const OPT_LEVEL: &str = "-O1";
/// The units and, by file name without extension, the sources each includes. Files that use the
/// same templates share a unit, so each instantiation is compiled once: the parser and the
/// tree's node types; the expansion, which reads the tree and prints the impl; and tokens,
/// literals, errors and the exchange with Rust, slowest first (about 7.9G, 6.2G and 5.8G
/// instructions of the compiler). Three units balance the build's processor time against its
/// wall time (measured with clean builds of the crate; see the README). A source named in no
/// unit joins the smallest, so a new or renamed file still builds; naming it here is better.
const UNITS: &[&[&str]] = &[
    &[
        "parse",
        "parse_common",
        "parse_fields",
        "parse_generics",
        "parse_scan",
        "cursor",
        "ast",
    ],
    &[
        "attr",
        "expand",
        "fmt",
        "attr_meta",
        "print",
        "print_generics",
        "quote",
    ],
    &[
        "exchange",
        "token",
        "token_tree",
        "literal",
        "literal_escape",
        "error",
        "lib",
    ],
];

fn main() {
    let root = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));
    let target = env::var("TARGET").unwrap_or_default();
    require_supported(&target);
    require_same_exchange_values(&root);

    println!(
        "cargo:rerun-if-changed={}",
        root.join(RUST_MIRROR).display()
    );
    println!("cargo:rerun-if-env-changed=CXX");
    println!("cargo:rerun-if-env-changed=AR");
    let mut sources = Vec::new();
    for dir in SOURCE_DIRS {
        let dir = root.join(dir);
        println!("cargo:rerun-if-changed={}", dir.display());
        for file in files_in(&dir) {
            println!("cargo:rerun-if-changed={}", file.display());
            if file.extension().is_some_and(|ext| ext == "cpp") {
                sources.push(file);
            }
        }
    }

    let units = write_units(&root, &out_dir, &sources);
    let objects = compile_all(&root, &units);
    archive(&out_dir, &objects);

    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static={LIBRARY}");
    println!("cargo:rustc-link-lib=dylib={}", cxx_runtime(&target));
}

/// Regular files of `dir`, sorted so that builds do not depend on directory order.
fn files_in(dir: &Path) -> Vec<PathBuf> {
    let entries = fs::read_dir(dir).unwrap_or_else(|e| fail(&format!("{}: {e}", dir.display())));
    let mut files: Vec<PathBuf> = entries
        .map(|entry| {
            entry
                .unwrap_or_else(|e| fail(&format!("{}: {e}", dir.display())))
                .path()
        })
        .filter(|path| path.is_file())
        .collect();
    files.sort();
    files
}

fn size_of(path: &Path) -> u64 {
    fs::metadata(path).map(|m| m.len()).unwrap_or(0)
}

/// Largest first, by size; equal sizes keep their sorted order.
fn longest_first(sources: &[PathBuf]) -> Vec<PathBuf> {
    let mut sorted = sources.to_vec();
    sorted.sort_by_key(|path| std::cmp::Reverse(size_of(path)));
    sorted
}

/// The sources of each of `UNITS`, in the order listed; every other source joins the unit with
/// the fewest bytes so far, largest first.
fn unity_units(sources: &[PathBuf]) -> Vec<Vec<PathBuf>> {
    let stem = |path: &PathBuf| path.file_stem().map(|s| s.to_string_lossy().into_owned());
    let mut groups: Vec<(u64, Vec<PathBuf>)> = UNITS
        .iter()
        .map(|names| {
            let files: Vec<PathBuf> = names
                .iter()
                .flat_map(|name| sources.iter().filter(|s| stem(s).as_deref() == Some(name)))
                .cloned()
                .collect();
            (files.iter().map(|f| size_of(f)).sum(), files)
        })
        .collect();
    let unlisted: Vec<PathBuf> = longest_first(sources)
        .into_iter()
        .filter(|source| !groups.iter().any(|(_, files)| files.contains(source)))
        .collect();
    for source in unlisted {
        let smallest = groups
            .iter_mut()
            .min_by_key(|(size, _)| *size)
            .expect("at least one unit");
        smallest.0 += size_of(&source);
        smallest.1.push(source);
    }
    groups
        .into_iter()
        .map(|(_, files)| files)
        .filter(|files| !files.is_empty())
        .collect()
}

/// Writes `unit_<n>.cpp` into `out_dir` for each group, including its sources by their path
/// under `root` (resolved through `-I`), so that diagnostics name the original files.
fn write_units(root: &Path, out_dir: &Path, sources: &[PathBuf]) -> Vec<PathBuf> {
    unity_units(sources)
        .iter()
        .enumerate()
        .map(|(index, files)| {
            let mut text = String::new();
            for file in files {
                let relative = file.strip_prefix(root).unwrap_or(file);
                let relative = relative.to_string_lossy().replace('\\', "/");
                text.push_str(&format!("#include \"{relative}\"\n"));
            }
            let unit = out_dir.join(format!("unit_{index}.cpp"));
            fs::write(&unit, text).unwrap_or_else(|e| fail(&format!("{}: {e}", unit.display())));
            unit
        })
        .collect()
}

/// The core is compiled with GCC-style flags and archived with `ar`, which MSVC's tools do not
/// take: an MSVC target stops here with one clear line instead of a wall of compiler errors.
fn require_supported(target: &str) {
    if target.contains("msvc") {
        fail(&format!(
            "the target {target} uses MSVC, which is not supported; the core builds with GCC or \
             Clang (`CXX` and `AR` are honoured), for example for the matching -gnu target"
        ));
    }
}

/// The exchange's numbers must be the same on both sides of the boundary; each side also asserts
/// its record layout with the same literal offsets.
fn require_same_exchange_values(root: &Path) {
    let read = |name: &str| {
        fs::read_to_string(root.join(name)).unwrap_or_else(|e| fail(&format!("{name}: {e}")))
    };
    let header = exchange_values(&read(EXCHANGE_HEADER));
    let mirror = exchange_values(&read(RUST_MIRROR));
    let only_in = |these: &[(String, u64)], those: &[(String, u64)]| {
        let differing: Vec<String> = these
            .iter()
            .filter(|value| !those.contains(value))
            .map(|(name, number)| format!("{name} = {number}"))
            .collect();
        differing.join(", ")
    };
    if header.is_empty() || header != mirror {
        fail(&format!(
            "the exchange's values differ: {EXCHANGE_HEADER} has [{}], {RUST_MIRROR} has [{}]",
            only_in(&header, &mirror),
            only_in(&mirror, &header)
        ));
    }
}

/// The numbers given to `TSV_` names, sorted: `NAME = 3` in a C enum, `#define NAME 3`, and
/// `const NAME: u8 = 3;` in Rust. Other mentions (`NAME == 3`, `NAME as u64`) define nothing.
fn exchange_values(text: &str) -> Vec<(String, u64)> {
    let words: Vec<&str> = text
        .split(|c: char| c.is_whitespace() || ",;:{}()".contains(c))
        .filter(|word| !word.is_empty())
        .collect();
    let at = |i: usize| words.get(i).copied().unwrap_or("");
    let mut values = Vec::new();
    for (i, name) in words.iter().enumerate() {
        if !name.starts_with("TSV_") {
            continue;
        }
        let value = if at(i + 1) == "=" {
            at(i + 2)
        } else if i > 0 && at(i - 1) == "#define" {
            at(i + 1)
        } else if i > 0 && at(i - 1) == "const" && at(i + 2) == "=" {
            at(i + 3)
        } else {
            continue;
        };
        if let Some(number) = exchange_number(value) {
            values.push((name.to_string(), number));
        }
    }
    values.sort();
    values
}

/// `3`, `0x8000_0000` or `0x80000000u`; anything else (`noexcept`) is no number.
fn exchange_number(text: &str) -> Option<u64> {
    let digits = text.trim_end_matches('u').replace('_', "");
    match digits.strip_prefix("0x") {
        Some(hex) => u64::from_str_radix(hex, 16).ok(),
        None => digits.parse().ok(),
    }
}

fn cxx_runtime(target: &str) -> &'static str {
    if target.contains("apple") || target.contains("freebsd") {
        "c++"
    } else {
        "stdc++"
    }
}

fn tool(var: &str, default: &str) -> OsString {
    env::var_os(var)
        .filter(|v| !v.is_empty())
        .unwrap_or_else(|| default.into())
}

fn jobs() -> usize {
    env::var("NUM_JOBS")
        .ok()
        .and_then(|n| n.parse().ok())
        .or_else(|| thread::available_parallelism().ok().map(|n| n.get()))
        .unwrap_or(1)
        .max(1)
}

fn object_path(unit: &Path) -> PathBuf {
    unit.with_extension("o")
}

/// Compiles every unit, at most `jobs()` compilers at a time, in the order of `UNITS`, which puts
/// the slowest first so that fewer jobs than units still finish soonest; reports every failure,
/// then stops.
fn compile_all(root: &Path, units: &[PathBuf]) -> Vec<PathBuf> {
    let cxx = tool("CXX", "c++");
    let include = root.as_os_str();
    let next = AtomicUsize::new(0);
    let failures = Mutex::new(Vec::new());
    let workers = jobs().min(units.len());
    thread::scope(|scope| {
        for _ in 0..workers {
            scope.spawn(|| loop {
                let index = next.fetch_add(1, Ordering::Relaxed);
                let Some(unit) = units.get(index) else {
                    break;
                };
                let object = object_path(unit);
                let mut command = Command::new(&cxx);
                command
                    .args(["-std=c++20", OPT_LEVEL, "-fPIC"])
                    .arg(concat_os("-I", include))
                    .arg("-c")
                    .arg(unit)
                    .arg("-o")
                    .arg(&object);
                if let Some(message) = failure_of(&mut command) {
                    failures.lock().unwrap().push(message);
                }
            });
        }
    });
    let failures = failures.into_inner().unwrap();
    if !failures.is_empty() {
        fail(&failures.join("\n"));
    }
    units.iter().map(|unit| object_path(unit)).collect()
}

fn concat_os(prefix: &str, value: &std::ffi::OsStr) -> OsString {
    let mut joined = OsString::from(prefix);
    joined.push(value);
    joined
}

/// Runs `command`; when it does not succeed, its command line and the tool's own output.
fn failure_of(command: &mut Command) -> Option<String> {
    let line = format!("{command:?}");
    match command.output() {
        Err(e) => Some(format!("could not run {line}: {e}")),
        Ok(output) if !output.status.success() => Some(format!(
            "{line} failed ({})\n{}{}",
            output.status,
            String::from_utf8_lossy(&output.stdout),
            String::from_utf8_lossy(&output.stderr)
        )),
        Ok(_) => None,
    }
}

fn archive(out_dir: &Path, objects: &[PathBuf]) {
    let library = out_dir.join(format!("lib{LIBRARY}.a"));
    // `ar crs` adds to an existing archive; start afresh so removed sources do not linger.
    if library.exists() {
        fs::remove_file(&library).unwrap_or_else(|e| fail(&format!("{}: {e}", library.display())));
    }
    let mut command = Command::new(tool("AR", "ar"));
    command.arg("crs").arg(&library).args(objects);
    if let Some(message) = failure_of(&mut command) {
        fail(&message);
    }
}

fn fail(message: &str) -> ! {
    eprintln!("error: building the C++ core of tessivar failed\n{message}");
    std::process::exit(1);
}
