// What the colour editor's prompts share: a piece of prompt text in an
// attribute. Their answers are read with station/prompts.hpp's
// read_answer_key.
#pragma once

#include <string_view>

#include "platform/colors.hpp"
#include "platform/console.hpp"

namespace dz {

// The prompt's plain text and its key letters, both on background 0.
inline constexpr int kPromptAttr = colors::kCyan;
inline constexpr int kPromptKeyAttr = colors::kWhite;

void put_text(Console& con, int attr, std::string_view text);

}  // namespace dz
