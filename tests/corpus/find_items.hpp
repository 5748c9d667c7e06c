// Finding the struct, enum and union items of a lexed source file, as the derive would receive
// them: outer attributes, visibility, keyword, name, generics and body.
#pragma once

#include <cstddef>
#include <vector>

#include "syntax/token.hpp"

namespace tessivar::corpus {

struct FoundItem {
  syntax::TokenStream tokens;
  // The item reaches no terminating `;` or body before its stream ends.
  bool unterminated = false;
  // Inside the body of a macro call, whose tokens need not be Rust syntax at all (`bitflags!`
  // has its own struct syntax) although most such items are plain ones (`cfg_if!`).
  bool in_macro_call = false;
};

// Items at any nesting inside modules, functions, impl blocks, blocks and macro calls. The
// bodies of macro definitions and attributes are not searched: what they hold are fragments and
// patterns, not items.
std::vector<FoundItem> find_items(const syntax::TokenStream& file);

// Whether a `$` appears anywhere in the tokens: a macro fragment, not an item the compiler
// could hand over as written.
bool contains_dollar(const syntax::TokenStream& tokens);

}  // namespace tessivar::corpus
