// The PC text screen as a pure model: 80x25 cells of CP437 byte + attribute,
// the cursor, the current attribute and the current text window.
// Coordinates given to and returned by the window operations are 1-based and
// relative to the window; cell access uses 1-based screen coordinates.
// No I/O happens here: a renderer or a test reads the cells.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dz {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;  // light grey on black
  bool operator==(const Cell&) const = default;
};

struct Window {
  int left = 1, top = 1, right = 80, bottom = 25;  // screen columns and rows
};

class Screen {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;

  // Console output: current attribute, inside the window, wrapping and
  // scrolling the window only. '\n' down one row (column kept), '\r' column 1,
  // '\b' back one column, '\a' nothing (the console beeps); other bytes are glyphs.
  void cput(std::string_view bytes);
  // Standard output: light grey on black across the whole screen; '\n' also
  // returns to column 1 and scrolls the whole screen at the bottom.
  void sput(std::string_view bytes);

  void clrscr();   // clears the window in the current attribute, cursor to 1,1
  void clreol();   // from the cursor to the window's right edge
  void delline();  // removes the cursor's row, rows below move up inside the window
  void insline();
  void window(int left, int top, int right, int bottom);  // ignored if invalid
  void gotoxy(int x, int y);                              // ignored if outside the window
  int wherex() const { return cur_x_ - win_.left + 1; }
  int wherey() const { return cur_y_ - win_.top + 1; }

  void textcolor(int c) { attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (c & 0x8f)); }
  void textbackground(int c) {
    attr_ = static_cast<std::uint8_t>((attr_ & 0x8f) | ((c & 0x07) << 4));
  }
  void textattr(int a) { attr_ = static_cast<std::uint8_t>(a); }
  int attr() const { return attr_; }
  const Window& current_window() const { return win_; }

  // Screen-absolute cursor, 1-based.
  int cursor_col() const { return cur_x_; }
  int cursor_row() const { return cur_y_; }
  const Cell& at(int col, int row) const { return cells_[row - 1][col - 1]; }
  // The CP437 bytes of one screen row, trailing blanks removed.
  std::string row_text(int row) const;
  // Highest row that holds anything but blanks on black, 0 for an empty screen.
  int last_used_row() const;

 private:
  void put_glyph(std::uint8_t ch, std::uint8_t attr, const Window& w);
  void scroll_up(const Window& w, std::uint8_t attr);
  void line_feed(const Window& w, std::uint8_t attr);

  std::array<std::array<Cell, kCols>, kRows> cells_{};
  Window win_{};
  int cur_x_ = 1, cur_y_ = 1;
  std::uint8_t attr_ = 0x07;
};

}  // namespace dz
