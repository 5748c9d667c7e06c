// Conformance of the derive-input parser on Rust code that nobody here wrote: every struct, enum
// and union of the sources given (by default the standard library and the compiler of Debian's
// rust-src, and the crate sources of its librust-*-dev packages) must parse, print back token
// for token, and go through the derive to one of its expected outcomes.
//
// Usage: corpus_test [root...]. Without a corpus on the machine it reports a skip (exit 77).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/corpus/check_item.hpp"
#include "tests/corpus/edition.hpp"
#include "tests/corpus/find_items.hpp"
#include "tests/support/lexer.hpp"

namespace tessivar::corpus {
namespace {

namespace fs = std::filesystem;

constexpr int kSkipped = 77;

struct Counts {
  std::size_t items = 0;
  std::size_t parsed = 0;
  std::size_t round_tripped = 0;
  std::vector<std::string> failures;
};

struct Tally {
  std::size_t files = 0;
  Counts items;
  // Items inside macro calls are reported, not judged: the macro may give them its own syntax.
  Counts in_macro_calls;
  std::size_t macro_fragments = 0;
  std::vector<std::string> lex_failures;
  // Files of an older edition that the 2021 lexing rules reject.
  std::vector<std::string> older_edition;
};

// The standard library and the compiler of every installed rust-src (Debian's rust-src and
// rust-web-src), then the crate registry. The rest of a rust-src tree is left out: its tools hold
// test data that is invalid on purpose.
std::vector<fs::path> default_roots() {
  std::vector<fs::path> sources;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator("/usr/src", ignored)) {
    if (entry.path().filename().string().starts_with("rustc-")) sources.push_back(entry.path());
  }
  std::sort(sources.begin(), sources.end());
  std::vector<fs::path> roots;
  for (const fs::path& source : sources) {
    roots.push_back(source / "library");
    roots.push_back(source / "compiler");
  }
  roots.push_back("/usr/share/cargo/registry");
  return roots;
}

std::vector<fs::path> rust_files(const std::vector<fs::path>& roots) {
  std::vector<fs::path> files;
  for (const fs::path& root : roots) {
    std::error_code ignored;
    if (!fs::is_directory(root, ignored)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root, ignored)) {
      if (entry.is_regular_file() && entry.path().extension() == ".rs") {
        files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t line_of(const syntax::LexedSource& source, syntax::Span span) {
  std::uint32_t handle = span.handle() & ~syntax::Span::kResolveAtCallSite;
  return handle < source.span_lines.size() ? source.span_lines[handle] : 0;
}

std::string describe(const fs::path& file, const syntax::LexedSource& source,
                     const syntax::TokenStream& item, const Problem& problem) {
  std::uint32_t item_line = line_of(source, item.front().span);
  std::uint32_t problem_line = line_of(source, problem.where);
  std::string text = file.string() + ":" + std::to_string(item_line) + ": " + problem.message;
  if (problem_line != 0 && problem_line != item_line) {
    text += " (at line " + std::to_string(problem_line) + ")";
  }
  return text;
}

ItemCheck check_found(const FoundItem& item) {
  if (!item.unterminated) return check_item(item.tokens);
  ItemCheck check;
  check.problem = Problem{"item has no body before its enclosing group ends", syntax::Span()};
  return check;
}

void check_file(const fs::path& file, Tally& tally) {
  ++tally.files;
  auto lexed = syntax::lex(read_file(file));
  if (!lexed) {
    std::string edition = crate_edition(file);
    bool explained = explained_by_edition(lexed.error().message, edition);
    std::string line = file.string() + ": " + lexed.error().message;
    if (explained) line += " (edition " + edition + ", lexed by the 2021 rules)";
    (explained ? tally.older_edition : tally.lex_failures).push_back(line);
    return;
  }
  for (const FoundItem& item : find_items(lexed->tokens)) {
    if (contains_dollar(item.tokens)) {
      ++tally.macro_fragments;
      continue;
    }
    Counts& counts = item.in_macro_call ? tally.in_macro_calls : tally.items;
    ++counts.items;
    ItemCheck check = check_found(item);
    counts.parsed += check.parsed;
    counts.round_tripped += check.round_tripped;
    if (check.problem) {
      counts.failures.push_back(describe(file, *lexed, item.tokens, *check.problem));
    }
  }
}

void list(const char* label, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::printf("%s: %s\n", label, line.c_str());
}

void report(const Tally& tally, double seconds) {
  list("lex failure", tally.lex_failures);
  list("not lexed, explained", tally.older_edition);
  list("failure", tally.items.failures);
  const Counts& items = tally.items;
  const Counts& macro = tally.in_macro_calls;
  std::printf(
      "corpus: %zu files read, %zu items found, %zu parsed, %zu round-tripped, %zu failures, "
      "%zu files not lexed (%zu explained); in macro calls %zu items, %zu round-tripped, %zu not; "
      "%zu with `$` skipped; %.1f s\n",
      tally.files, items.items, items.parsed, items.round_tripped, items.failures.size(),
      tally.lex_failures.size() + tally.older_edition.size(), tally.older_edition.size(),
      macro.items, macro.round_tripped, macro.failures.size(), tally.macro_fragments, seconds);
}

int run(const std::vector<fs::path>& roots) {
  auto started = std::chrono::steady_clock::now();
  std::vector<fs::path> files = rust_files(roots);
  if (files.empty()) {
    std::printf(
        "corpus: skipped, no .rs files under the corpus roots (install rust-src and the "
        "librust-*-dev crates to run it)\n");
    return kSkipped;
  }
  Tally tally;
  for (const fs::path& file : files) check_file(file, tally);
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  report(tally, elapsed.count());
  return tally.items.failures.empty() && tally.lex_failures.empty() ? 0 : 1;
}

}  // namespace
}  // namespace tessivar::corpus

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> roots(argv + 1, argv + argc);
  if (roots.empty()) roots = tessivar::corpus::default_roots();
  return tessivar::corpus::run(roots);
}
