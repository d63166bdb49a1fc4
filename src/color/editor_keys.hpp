// What the colour editor's prompts share: a piece of prompt text in an
// attribute, and the key read for an answer (no echo, upper-cased, an
// extended key taken whole so that its scan code cannot pass for a letter).
// Ctrl-C at the read ends the run with code 0.
#pragma once

#include <string_view>

#include "platform/colours.hpp"
#include "platform/console.hpp"

namespace dz {

// The prompt's plain text and its key letters, both on background 0.
inline constexpr int kPromptAttr = colour::kCyan;
inline constexpr int kPromptKeyAttr = colour::kWhite;

void put_text(Console& con, int attr, std::string_view text);

// One key, letters folded to upper case; an extended key comes back as
// key::kExtended.
int read_answer(Console& con);

}  // namespace dz
