#include "platform/screen_renderer.hpp"

#include <algorithm>

#include "platform/cp437.hpp"

namespace dz {
namespace {

// PC colour numbers to ANSI ones: the PC counts blue as 1 and red as 4, ANSI
// the other way round (and so cyan/brown against yellow/cyan).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// SGR (select graphic rendition) for a PC attribute: reset, then blink,
// foreground (30-37, bright 90-97) and background (40-47).
void append_sgr(std::string& out, int attr) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  out += "\x1b[0;";
  if ((attr & 0x80) != 0) out += "5;";
  out += std::to_string(fg < 8 ? 30 + kAnsiColour[fg] : 90 + kAnsiColour[fg - 8]);
  out += ';';
  out += std::to_string(40 + kAnsiColour[bg]);
  out += 'm';
}

// CUP: cursor to row;col (1-based).
void append_cup(std::string& out, int row, int col) {
  out += "\x1b[";
  out += std::to_string(row);
  out += ';';
  out += std::to_string(col);
  out += 'H';
}

constexpr const char* kSgrReset = "\x1b[0m";      // SGR 0: the terminal's own colours
constexpr const char* kClear = "\x1b[H\x1b[2J";   // cursor home, erase the whole screen
constexpr const char* kShowCursor = "\x1b[?25h";  // DECTCEM on
constexpr const char* kHideCursor = "\x1b[?25l";  // DECTCEM off

}  // namespace

ScreenRenderer::ScreenRenderer(bool utf8) : utf8_(utf8), plain_({utf8, "\r\n", true}) {}

void ScreenRenderer::set_size(int cols, int rows) {
  cols_ = cols > 0 ? cols : Screen::kCols;
  rows_ = rows > 0 ? rows : Screen::kRows;
}

void ScreenRenderer::text(std::string_view cp437, std::string& out) {
  if (!taken_) plain_.write(cp437, out);
}

void ScreenRenderer::take_screen() {
  if (taken_) return;
  taken_ = true;
  valid_ = false;
}

void ScreenRenderer::cursor_shape(int first, int last) {
  if ((first & 0x20) != 0) {
    want_visible_ = false;
    return;
  }
  want_visible_ = true;
  // A cursor of one or two scan lines is the PC's underline, a taller one a block.
  want_shape_ = last - first <= 1 ? 3 : 1;  // DECSCUSR 3 blinking underline, 1 blinking block
}

void ScreenRenderer::invalidate() {
  valid_ = false;
  cursor_known_ = false;
}

void ScreenRenderer::move_to(int row, int col, std::string& out) {
  if (row == cur_row_ && col == cur_col_) return;
  append_cup(out, row, col);
  cur_row_ = row;
  cur_col_ = col;
}

void ScreenRenderer::send_cursor_state(std::string& out) {
  if (!cursor_known_ || want_visible_ != shown_visible_) {
    out += want_visible_ ? kShowCursor : kHideCursor;
    shown_visible_ = want_visible_;
  }
  if ((!cursor_known_ && want_shape_ != 0) || want_shape_ != shown_shape_) {
    // DECSCUSR: cursor style
    out += "\x1b[";
    out += std::to_string(want_shape_);
    out += " q";
    shown_shape_ = want_shape_;
  }
  cursor_known_ = true;
}

void ScreenRenderer::render(const Screen& screen, std::string& out) {
  if (!taken_) {
    plain_.flush(out);
    send_cursor_state(out);
    return;
  }
  if (!valid_) {
    out += kSgrReset;
    out += kClear;
    sgr_ = -1;
    cur_row_ = cur_col_ = 1;
    for (auto& row : drawn_) row.fill(-1);
    valid_ = true;
  }
  int rows = std::min(rows_, Screen::kRows);
  int cols = std::min(cols_, Screen::kCols);
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= cols; ++col) {
      const Cell& cell = screen.at(col, row);
      int shown = (cell.attr << 8) | cell.ch;
      int& drawn = drawn_[row - 1][col - 1];
      if (drawn == shown) continue;
      move_to(row, col, out);
      if (sgr_ != cell.attr) {
        append_sgr(out, cell.attr);
        sgr_ = cell.attr;
      }
      append_glyph(out, cell.ch, utf8_);
      drawn = shown;
      // In the terminal's last column the cursor waits to wrap: its place
      // is then not known until the next move.
      if (col == cols_) {
        cur_row_ = cur_col_ = 0;
      } else {
        ++cur_col_;
      }
    }
  }
  move_to(std::min(screen.cursor_row(), rows), std::min(screen.cursor_col(), cols), out);
  send_cursor_state(out);
}

void ScreenRenderer::suspend(std::string& out) {
  plain_.flush(out);
  out += kSgrReset;
  out += kShowCursor;
  if (shown_shape_ != 0) out += "\x1b[0 q";  // DECSCUSR 0: the terminal's default cursor
  sgr_ = -1;
  cur_row_ = cur_col_ = 0;
  shown_visible_ = true;
  shown_shape_ = 0;
  if (taken_) valid_ = false;
}

void ScreenRenderer::finish(const Screen& screen, std::string& out) {
  render(screen, out);
  out += leave_sequence(screen);
}

std::string ScreenRenderer::leave_sequence(const Screen& screen) const {
  std::string out;
  if (taken_) {
    int last = std::min(screen.last_used_row(), rows_);
    if (last == 0) {
      append_cup(out, 1, 1);
    } else {
      append_cup(out, last, 1);
      out += "\r\n";  // to the start of the row below, scrolling at the bottom
    }
  } else if (plain_.line_open()) {
    out += "\r\n";
  }
  out += kSgrReset;
  out += kShowCursor;
  if (shown_shape_ != 0) out += "\x1b[0 q";  // DECSCUSR 0: the terminal's default cursor
  return out;
}

}  // namespace dz
