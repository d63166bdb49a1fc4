/*
 * Sets the attribute before writing; it stays set for later output.
 */
#include "color/prompt_text.hpp"

namespace dz {

void put_text(Console& con, int attr, std::string_view text) {
  con.textattr(attr);
  con.cputs(text);
}

}  // namespace dz
