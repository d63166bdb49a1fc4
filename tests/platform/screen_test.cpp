#include "platform/screen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dz {
namespace {

// A screen whose rows 1-25 read "r01".."r25" in standard output, so that
// what a window operation moves or leaves alone shows.
Screen numbered_screen() {
  Screen s;
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string label = (row < 10 ? "r0" : "r") + std::to_string(row);
    s.gotoxy(1, row);
    s.sput(label + "................");
  }
  return s;
}

TEST(ScreenTest, ConsoleOutputWrapsAndScrollsInsideTheWindowOnly) {
  Screen s = numbered_screen();
  s.window(5, 2, 9, 3);  // 5 columns, 2 rows
  s.textattr(0x1E);
  s.cput("ABCDEFGHIJKLMN");
  // ABCDE, FGHIJ, KLMN: the first window row scrolled away.
  EXPECT_EQ(s.row_text(1), "r01................");
  EXPECT_EQ(s.row_text(2), "r02.FGHIJ..........");
  EXPECT_EQ(s.row_text(3), "r03.KLMN ..........");
  EXPECT_EQ(s.row_text(4), "r04................");
  EXPECT_EQ(s.at(5, 3).attr, 0x1E);
  EXPECT_EQ(s.at(9, 3).attr, 0x1E);  // the blank row came in the current attribute
  EXPECT_EQ(s.at(10, 3).attr, 0x07);
  EXPECT_EQ(s.wherex(), 5);
  EXPECT_EQ(s.wherey(), 2);
  EXPECT_EQ(s.cursor_col(), 9);
  EXPECT_EQ(s.cursor_row(), 3);
}

TEST(ScreenTest, ConsoleControlBytes) {
  Screen s;
  s.window(11, 1, 40, 5);
  s.cput("abc\ndef");  // LF keeps the column
  EXPECT_EQ(s.row_text(1), "          abc");
  EXPECT_EQ(s.row_text(2), "             def");
  s.cput("\rX");  // CR goes to the window's first column
  EXPECT_EQ(s.row_text(2), "          X  def");
  s.cput("\b\b\bY\a");  // BS stops at the window's edge; BEL leaves no mark
  EXPECT_EQ(s.row_text(2), "          Y  def");
  EXPECT_EQ(s.wherex(), 2);
}

TEST(ScreenTest, EveryOtherByteIsAGlyph) {
  Screen s;
  s.cput(std::string("\x04\x1b\x01\x7f\xc4\xff\x0c", 7));
  EXPECT_EQ(s.row_text(1), std::string("\x04\x1b\x01\x7f\xc4\xff\x0c", 7));
  s.cput(std::string(1, '\0'));
  EXPECT_EQ(s.at(8, 1).ch, 0);
  EXPECT_EQ(s.wherex(), 9);
}

TEST(ScreenTest, TheBottomRightCornerScrolls) {
  Screen s;
  s.gotoxy(80, 25);
  s.cput("Z");
  EXPECT_EQ(s.row_text(24), std::string(79, ' ') + "Z");
  EXPECT_EQ(s.row_text(25), "");
  EXPECT_EQ(s.cursor_col(), 1);
  EXPECT_EQ(s.cursor_row(), 25);
}

TEST(ScreenTest, StandardOutputIsPlainGreyAcrossTheWholeScreen) {
  Screen s = numbered_screen();
  s.window(5, 2, 9, 3);
  s.textattr(0x4F);
  s.gotoxy(3, 2);  // screen column 7, row 3
  s.sput("ab\ncd");
  EXPECT_EQ(s.row_text(3), "r03...ab...........");
  EXPECT_EQ(s.row_text(4), "cd4................");  // LF also returned to column 1
  EXPECT_EQ(s.at(1, 4).attr, 0x07);
  EXPECT_EQ(s.at(7, 3).attr, 0x07);

  // Output at the bottom scrolls the whole screen, not the window.
  s.window(1, 1, 80, 25);
  s.sput(std::string(24, '\n'));
  s.sput("\nlast");
  EXPECT_EQ(s.row_text(1), "r02................");
  EXPECT_EQ(s.row_text(25), "last");
  EXPECT_EQ(s.at(1, 25).attr, 0x07);
}

TEST(ScreenTest, StandardOutputWrapsAtColumn80) {
  Screen s;
  s.sput(std::string(80, 'x') + "y\r\bz");
  EXPECT_EQ(s.row_text(1), std::string(80, 'x'));
  EXPECT_EQ(s.row_text(2), "z");  // BS at column 1 stays there
}

TEST(ScreenTest, ConsoleOutputStartsInsideTheWindow) {
  Screen s;
  s.window(10, 5, 20, 8);
  s.sput("\n");  // standard output moves the cursor to column 1 of row 6
  s.cput("k");
  EXPECT_EQ(s.at(10, 6).ch, 'k');
}

TEST(ScreenTest, ClrscrClearsTheWindowInTheCurrentAttribute) {
  Screen s = numbered_screen();
  s.window(2, 2, 4, 3);
  s.textbackground(1);
  s.clrscr();
  EXPECT_EQ(s.row_text(1), "r01................");
  EXPECT_EQ(s.row_text(2), "r   ...............");
  EXPECT_EQ(s.row_text(3), "r   ...............");
  EXPECT_EQ(s.at(3, 2).attr, 0x17);
  EXPECT_EQ(s.at(5, 2).attr, 0x07);
  EXPECT_EQ(s.cursor_col(), 2);
  EXPECT_EQ(s.cursor_row(), 2);
}

TEST(ScreenTest, ClreolStopsAtTheWindowEdge) {
  Screen s = numbered_screen();
  s.window(3, 1, 10, 25);
  s.gotoxy(4, 2);
  s.textattr(0x20);
  s.clreol();
  EXPECT_EQ(s.row_text(2), "r02..     .........");
  EXPECT_EQ(s.at(6, 2).attr, 0x20);
  EXPECT_EQ(s.at(11, 2).attr, 0x07);
  EXPECT_EQ(s.wherex(), 4);  // the cursor stays
}

TEST(ScreenTest, DellineAndInslineMoveRowsInsideTheWindow) {
  Screen s = numbered_screen();
  s.window(1, 3, 3, 6);
  s.gotoxy(1, 2);  // row 4
  s.delline();
  EXPECT_EQ(s.row_text(3), "r03................");
  EXPECT_EQ(s.row_text(4), "r05................");
  EXPECT_EQ(s.row_text(5), "r06................");
  EXPECT_EQ(s.row_text(6), "   ................");
  EXPECT_EQ(s.row_text(7), "r07................");

  s.gotoxy(1, 1);  // row 3
  s.insline();
  EXPECT_EQ(s.row_text(3), "   ................");
  EXPECT_EQ(s.row_text(4), "r03................");
  EXPECT_EQ(s.row_text(6), "r06................");
  EXPECT_EQ(s.row_text(7), "r07................");
}

TEST(ScreenTest, GotoxyIsWindowRelativeAndIgnoredOutside) {
  Screen s;
  s.window(10, 5, 20, 8);
  s.gotoxy(3, 2);
  EXPECT_EQ(s.cursor_col(), 12);
  EXPECT_EQ(s.cursor_row(), 6);
  for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {12, 1}, {1, 5}}) {
    s.gotoxy(x, y);
    EXPECT_EQ(s.wherex(), 3) << x << "," << y;
    EXPECT_EQ(s.wherey(), 2) << x << "," << y;
  }
  s.gotoxy(11, 4);  // the window's bottom right corner
  EXPECT_EQ(s.cursor_col(), 20);
  EXPECT_EQ(s.cursor_row(), 8);
}

TEST(ScreenTest, WindowHomesTheCursorAndIgnoresBadCorners) {
  Screen s;
  s.window(10, 5, 20, 8);
  EXPECT_EQ(s.cursor_col(), 10);
  EXPECT_EQ(s.cursor_row(), 5);
  for (auto w : {Window{0, 1, 80, 25}, Window{1, 1, 81, 25}, Window{1, 0, 80, 25},
                 Window{1, 1, 80, 26}, Window{5, 1, 4, 25}, Window{1, 5, 80, 4}}) {
    s.window(w.left, w.top, w.right, w.bottom);
    EXPECT_EQ(s.current_window().left, 10);
    EXPECT_EQ(s.current_window().bottom, 8);
  }
}

TEST(ScreenTest, LastUsedRow) {
  Screen s;
  EXPECT_EQ(s.last_used_row(), 0);
  s.gotoxy(1, 7);
  s.cput("x");
  EXPECT_EQ(s.last_used_row(), 7);
  s.gotoxy(1, 12);
  s.textattr(0x0E);
  s.cput(" ");  // a blank on black does not count, whatever its colour
  EXPECT_EQ(s.last_used_row(), 7);
  s.textattr(0x10);
  s.cput(" ");  // a blank on blue does
  EXPECT_EQ(s.last_used_row(), 12);
}

}  // namespace
}  // namespace dz
