// Brings a real terminal in line with the screen model: a diff of the model
// against what was drawn last, as one byte string for one write. Until the
// program's first clear-screen its output is plain text at the shell's
// cursor; from then on the renderer owns the screen and draws cells at
// absolute positions. No alternate screen. Pure: the caller writes the bytes.
// Rows and columns are 1-based screen coordinates, as in Screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/plain_text.hpp"
#include "platform/screen.hpp"

namespace dz {

class ScreenRenderer {
 public:
  explicit ScreenRenderer(bool utf8);

  // The terminal's size; cells past its edge are not drawn.
  void set_size(int cols, int rows);
  // Program output while the screen is not taken: appended to out as plain
  // text. Ignored once the screen is taken.
  void text(std::string_view cp437, std::string& out);
  // The first clear-screen: from the next render on, the screen is drawn.
  void take_screen();
  bool owns_screen() const { return taken_; }
  // BIOS cursor shape (first and last scan line; 0x20 in first hides it),
  // shown at the next render.
  void cursor_shape(int first, int last);
  // The terminal's contents are lost (resized, continued): redraw everything.
  void invalidate();

  // Appends what brings the terminal in line with screen; nothing when
  // nothing changed.
  void render(const Screen& screen, std::string& out);
  // Hands the terminal to a child program: plain colours, cursor shown. The
  // next render redraws everything.
  void suspend(std::string& out);
  // Final render and the sequence that leaves the terminal to the shell.
  void finish(const Screen& screen, std::string& out);
  // What leaves the terminal to the shell from the state of the last render:
  // cursor below the last used row, attributes reset, cursor visible.
  std::string leave_sequence(const Screen& screen) const;

 private:
  void move_to(int row, int col, std::string& out);
  void send_cursor_state(std::string& out);

  bool utf8_;
  int cols_ = Screen::kCols;
  int rows_ = Screen::kRows;
  PlainTextWriter plain_;
  bool taken_ = false;
  bool valid_ = false;  // the terminal shows drawn_
  // What each cell shows: attr << 8 | byte, or -1 when not known.
  std::array<std::array<int, Screen::kCols>, Screen::kRows> drawn_{};
  int sgr_ = -1;                   // attribute the terminal writes in, -1 its default
  int cur_row_ = 0, cur_col_ = 0;  // terminal cursor, 0 when not known
  bool want_visible_ = true, shown_visible_ = true;
  int want_shape_ = 0, shown_shape_ = 0;  // DECSCUSR style, 0 the terminal's default
  bool cursor_known_ = true;
};

}  // namespace dz
