/*
 * Applies output bytes and window operations to an in-memory grid of cells. cput and sput move one
 * shared cursor through the same glyph, line-feed and scroll steps, but cput passes the current
 * window and attribute while sput passes the whole screen and a fixed attribute. sput can
 * therefore leave the cursor outside the window, which the line operations check before they touch
 * cells. Stored positions are 1-based screen coordinates, so array indices subtract one.
 */
#include "platform/screen.hpp"

#include <algorithm>

namespace dz {
namespace {

constexpr Window kWholeScreen{1, 1, Screen::kCols, Screen::kRows};
constexpr std::uint8_t kPlainAttr = 0x07;

}  // namespace

void Screen::cput(std::string_view bytes) {
  // Console output starts inside the window even when standard output left
  // the cursor outside it.
  cur_x_ = std::clamp(cur_x_, win_.left, win_.right);
  cur_y_ = std::clamp(cur_y_, win_.top, win_.bottom);
  for (char c : bytes) {
    switch (c) {
      case '\n':
        line_feed(win_, attr_);
        break;
      case '\r':
        cur_x_ = win_.left;
        break;
      case '\b':
        if (cur_x_ > win_.left) --cur_x_;
        break;
      case '\a':
        break;
      default:
        put_glyph(static_cast<std::uint8_t>(c), attr_, win_);
    }
  }
}

void Screen::sput(std::string_view bytes) {
  for (char c : bytes) {
    switch (c) {
      case '\n':
        cur_x_ = 1;
        line_feed(kWholeScreen, kPlainAttr);
        break;
      case '\r':
        cur_x_ = 1;
        break;
      case '\b':
        if (cur_x_ > 1) --cur_x_;
        break;
      case '\a':
        break;
      default:
        put_glyph(static_cast<std::uint8_t>(c), kPlainAttr, kWholeScreen);
    }
  }
}

// The cursor must lie inside w on entry, since it indexes cells_ unchecked; on return it lies
// inside again.
void Screen::put_glyph(std::uint8_t ch, std::uint8_t attr, const Window& w) {
  cells_[cur_y_ - 1][cur_x_ - 1] = Cell{ch, attr};
  // The PC moves on at once: a glyph in the last column wraps the cursor, and
  // one in the bottom right corner scrolls.
  if (++cur_x_ > w.right) {
    cur_x_ = w.left;
    line_feed(w, attr);
  }
}

void Screen::line_feed(const Window& w, std::uint8_t attr) {
  if (cur_y_ < w.bottom) {
    ++cur_y_;
  } else {
    scroll_up(w, attr);
  }
}

void Screen::scroll_up(const Window& w, std::uint8_t attr) {
  // Top to bottom, so that each row is read before it is overwritten. In a window of rows 5 to 7,
  // row 6 goes to 5, 7 to 6, and 7 is then blanked.
  for (int row = w.top; row < w.bottom; ++row) {
    std::copy(&cells_[row][w.left - 1], &cells_[row][w.right], &cells_[row - 1][w.left - 1]);
  }
  std::fill(&cells_[w.bottom - 1][w.left - 1], &cells_[w.bottom - 1][w.right], Cell{' ', attr});
}

void Screen::clrscr() {
  for (int row = win_.top; row <= win_.bottom; ++row) {
    std::fill(&cells_[row - 1][win_.left - 1], &cells_[row - 1][win_.right], Cell{' ', attr_});
  }
  cur_x_ = win_.left;
  cur_y_ = win_.top;
}

void Screen::clreol() {
  if (cur_y_ < win_.top || cur_y_ > win_.bottom || cur_x_ > win_.right) return;
  // A cursor left of the window clears from the window's left edge.
  int from = std::max(cur_x_, win_.left);
  std::fill(&cells_[cur_y_ - 1][from - 1], &cells_[cur_y_ - 1][win_.right], Cell{' ', attr_});
}

void Screen::delline() {
  if (cur_y_ < win_.top || cur_y_ > win_.bottom) return;
  // Starting the scrolled area at the cursor's row keeps the rows above it in place.
  scroll_up(Window{win_.left, cur_y_, win_.right, win_.bottom}, attr_);
}

void Screen::insline() {
  if (cur_y_ < win_.top || cur_y_ > win_.bottom) return;
  // Bottom to top, or the cursor's row would be copied into every row below it.
  for (int row = win_.bottom; row > cur_y_; --row) {
    std::copy(&cells_[row - 2][win_.left - 1], &cells_[row - 2][win_.right],
              &cells_[row - 1][win_.left - 1]);
  }
  std::fill(&cells_[cur_y_ - 1][win_.left - 1], &cells_[cur_y_ - 1][win_.right], Cell{' ', attr_});
}

void Screen::window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kCols || bottom > kRows || left > right || top > bottom) {
    return;
  }
  win_ = Window{left, top, right, bottom};
  cur_x_ = left;
  cur_y_ = top;
}

void Screen::gotoxy(int x, int y) {
  // With the window's left edge at 10, x = 5 gives screen column 14.
  int col = win_.left + x - 1;
  int row = win_.top + y - 1;
  if (x < 1 || y < 1 || col > win_.right || row > win_.bottom) return;
  cur_x_ = col;
  cur_y_ = row;
}

std::string Screen::row_text(int row) const {
  std::string text;
  for (const Cell& c : cells_[row - 1]) text += static_cast<char>(c.ch);
  // On an all-blank row the search gives npos, and npos + 1 wraps to 0, which erases everything.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int Screen::last_used_row() const {
  for (int row = kRows; row >= 1; --row) {
    for (const Cell& c : cells_[row - 1]) {
      // Only the background bits count: a space in 0x87 is blank, one in 0x17 is not.
      bool blank = (c.ch == ' ' || c.ch == 0) && (c.attr & 0x70) == 0;
      if (!blank) return row;
    }
  }
  return 0;
}

}  // namespace dz
