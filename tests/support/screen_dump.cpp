/*
 * Turns the screen model into text that a test can compare whole.
 */
#include "support/screen_dump.hpp"

#include <cstdint>

#include "platform/cp437.hpp"

namespace dz {

std::string dump_row(const Screen& screen, int row) {
  std::string text;
  // The cast keeps codes above 127 from turning negative where char is signed.
  for (char c : screen.row_text(row)) append_glyph(text, static_cast<std::uint8_t>(c), true);
  return text;
}

std::string dump_screen(const Screen& screen) {
  int last = 0;
  // Searches all rows, so empty ones between filled ones stay: text on rows 1 and 3 gives three
  // lines.
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (!screen.row_text(row).empty()) last = row;
  }
  std::string dump;
  for (int row = 1; row <= last; ++row) {
    dump += dump_row(screen, row);
    dump += '\n';
  }
  return dump;
}

}  // namespace dz
