//! Builds the C++ core (every `.cpp` under `src/` and `syntax/`) into a static library that the
//! proc-macro links. Only the standard library is used: the crate has no dependencies.

use std::env;
use std::ffi::OsString;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;
use std::sync::atomic::{AtomicUsize, Ordering};
use std::sync::Mutex;
use std::thread;

const SOURCE_DIRS: [&str; 2] = ["src", "syntax"];
const LIBRARY: &str = "tessivar_core";
/// `-O1` compiles in about two thirds of the time of `-O2`, and a derive spends microseconds in
/// the core, so the faster build is worth far more than the faster code.
const OPT_LEVEL: &str = "-O1";

fn main() {
    let root = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));
    let target = env::var("TARGET").unwrap_or_default();
    require_supported(&target);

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

    let objects = compile_all(&root, &out_dir, &sources);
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

/// The build takes as long as its slowest compile, so the big files start first and the small
/// ones fill the gaps; size stands in for compile time. Equal sizes keep their sorted order.
fn longest_first(sources: &[PathBuf]) -> Vec<PathBuf> {
    let size = |path: &PathBuf| fs::metadata(path).map(|m| m.len()).unwrap_or(0);
    let mut sorted = sources.to_vec();
    sorted.sort_by_key(|path| std::cmp::Reverse(size(path)));
    sorted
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

/// `src/lib.cpp` becomes `src_lib.o`, so equal file names in the two directories do not clash.
fn object_path(root: &Path, out_dir: &Path, source: &Path) -> PathBuf {
    let relative = source.strip_prefix(root).unwrap_or(source);
    let name = relative
        .with_extension("o")
        .to_string_lossy()
        .replace(['/', '\\'], "_");
    out_dir.join(name)
}

/// Compiles every source, at most `jobs()` compilers at a time; reports every failure, then stops.
fn compile_all(root: &Path, out_dir: &Path, sources: &[PathBuf]) -> Vec<PathBuf> {
    let cxx = tool("CXX", "c++");
    let include = root.as_os_str();
    let next = AtomicUsize::new(0);
    let failures = Mutex::new(Vec::new());
    let order = longest_first(sources);
    let workers = jobs().min(order.len());
    thread::scope(|scope| {
        for _ in 0..workers {
            scope.spawn(|| loop {
                let index = next.fetch_add(1, Ordering::Relaxed);
                let Some(source) = order.get(index) else {
                    break;
                };
                let object = object_path(root, out_dir, source);
                let mut command = Command::new(&cxx);
                command
                    .args(["-std=c++20", OPT_LEVEL, "-fPIC"])
                    .arg(concat_os("-I", include))
                    .arg("-c")
                    .arg(source)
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
    sources
        .iter()
        .map(|source| object_path(root, out_dir, source))
        .collect()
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
