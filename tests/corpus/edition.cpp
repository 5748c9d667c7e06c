/*
 * Climbs from a source file to the nearest Cargo.toml, scans that line by line for the edition,
 * and judges from it whether a lexing failure comes from the 2021 rules.
 */
#include "tests/corpus/edition.hpp"

#include <fstream>

namespace tessivar::corpus {

namespace {

// Strips `\r` too, since getline leaves it on CRLF lines and `[package]` would then not match.
std::string_view trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// `edition = "2018"` in the manifest's [package] table.
std::string manifest_edition(const std::filesystem::path& manifest) {
  std::ifstream in(manifest);
  std::string line;
  bool in_package = false;
  while (std::getline(in, line)) {
    std::string_view text = trim(line);
    // Any other header, even `[package.metadata]`, ends the table.
    if (text.starts_with("[")) in_package = text == "[package]";
    if (!in_package || !text.starts_with("edition")) continue;
    std::size_t open = text.find('"');
    std::size_t close = text.rfind('"');
    // An unquoted `edition.workspace = true` fails here and the scan goes on.
    if (open != std::string_view::npos && close > open) {
      return std::string(text.substr(open + 1, close - open - 1));
    }
  }
  return "2015";
}

}  // namespace

std::string crate_edition(const std::filesystem::path& file) {
  for (std::filesystem::path dir = file.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(dir / "Cargo.toml", ignored)) {
      return manifest_edition(dir / "Cargo.toml");
    }
    // A root is its own parent, so an absolute path would loop forever without this.
    if (dir == dir.root_path()) break;
  }
  return {};
}

bool explained_by_edition(std::string_view lex_message, std::string_view edition) {
  bool reserved_prefix =
      lex_message.starts_with("prefix `") && lex_message.find("` is unknown") != lex_message.npos;
  // An empty edition, from a missing manifest, explains nothing.
  return reserved_prefix && (edition == "2015" || edition == "2018");
}

}  // namespace tessivar::corpus
