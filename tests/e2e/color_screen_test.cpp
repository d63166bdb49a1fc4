// The colour setup on a real terminal: the background and foreground charts
// and the sample panel cell by cell (glyph and colour), a pick reaching the
// panel, and the failed start of a menu program that cannot be executed.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "color/menu_program_fixture.hpp"
#include "e2e/dezaziv_run.hpp"
#include "e2e/pty_session.hpp"
#include "e2e/scratch_station.hpp"

namespace dz::e2e {
namespace {

// A run of cells in one PC colour pair; text is UTF-8, one character a cell.
struct Span {
  std::string text;
  // Both colours use PC numbering, where 1 is blue and 4 is red; shows() converts them with
  // pc_to_xterm before comparing them with a cell.
  int fg;
  int bg;
};
using Row = std::vector<Span>;

// Cuts the text before each byte that is not a UTF-8 continuation byte (10xxxxxx), so that each
// piece can be compared with one screen cell.
std::vector<std::string> characters(const std::string& utf8) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < utf8.size();) {
    // Starting at 1 guarantees progress on every round. For a box-drawing character such as E2 94
    // 82 the two continuation bytes raise n to 3.
    std::size_t n = 1;
    while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

// Rows from screen row `top`, each starting at screen column `left`.
testing::AssertionResult shows(const PtySession& s, int top, int left,
                               const std::vector<Row>& rows) {
  // Only cells covered by a span are compared; whatever stands right of a row's last span goes
  // unchecked. A blank that matters therefore has to be spelled out as spaces in a span.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = top + static_cast<int>(r);
    // The column runs on from span to span, so a change of colour within a row needs no position
    // of its own.
    int col = left;
    for (const Span& span : rows[r]) {
      for (const std::string& ch : characters(span.text)) {
        const Cell cell = s.cell(row, col);
        if (cell.text != ch || cell.fg != pc_to_xterm(span.fg) || cell.bg != pc_to_xterm(span.bg)) {
          return testing::AssertionFailure()
                 << "row " << row << ", column " << col << ": \"" << cell.text << "\" in "
                 << cell.fg << " on " << cell.bg << ", expected \"" << ch << "\" in "
                 << pc_to_xterm(span.fg) << " on " << pc_to_xterm(span.bg) << "\n"
                 << s.dump();
        }
        ++col;
      }
    }
  }
  return testing::AssertionSuccess();
}

// Colours 0 to 7 are shown as the background under white text, the others as text on black, with
// DarkGray expected in 7. The frame fills columns 1 to 23 and the hints start in column 24. The
// blank span beside Brown demands empty cells on row 8, where the main screen had "or ESC to
// change".
const std::vector<Row> kBackgroundChart = {
    {{"┌───────┬─────────────┐", 15, 0}},
    {{"│  0  - │ Black       │", 15, 0}, {" BackGround Colors", 15, 0}},
    {{"│  1  - │ Blue        │", 15, 1}, {" range from 0 to 7", 3, 0}},
    {{"│  2  - │ Green       │", 15, 2}},
    {{"│  3  - │ Cyan        │", 15, 3}, {" Key Esc or ENTER", 3, 0}},
    {{"│  4  - │ Red         │", 15, 4}, {"  to change menu ", 3, 0}},
    {{"│  5  - │ Magenta     │", 15, 5}, {"  or attributes. ", 3, 0}},
    {{"│  6  - │ Brown       │", 15, 6}, {"                 ", 3, 0}},
    {{"│  7  - │ LightGray   │", 15, 7}},
    {{"│  ▒  - │ DarkGray    │", 7, 0}},
    {{"│  ▒  - │ LightBlue   │", 9, 0}},
    {{"│  ▒  - │ LightGreen  │", 10, 0}},
    {{"│  ▒  - │ LightCyan   │", 11, 0}},
    {{"│  ▒  - │ LightRed    │", 12, 0}},
    {{"│  ▒  - │ LightMagenta│", 13, 0}},
    {{"│  ▒  - │ Yellow      │", 14, 0}},
    {{"│  ▒  - │ White       │", 15, 0}},
    {{"└───────┴─────────────┘", 15, 0}},
};

// Here each colour is shown as text on black, except that Black and DarkGray are expected in 7.
// The keys are hexadecimal digits, so A to F stand for 10 to 15. The blank spans beside Magenta
// and Brown carry their row's colour, which is compared even though no glyph shows it.
const std::vector<Row> kForegroundChart = {
    {{"┌───────┬─────────────┐", 7, 0}},
    {{"│  0  - │ Black       │ ", 7, 0}, {"Foreground Colors", 15, 0}},
    {{"│  1  - │ Blue        │ ", 1, 0}, {"range from 0 - 15", 3, 0}},
    {{"│  2  - │ Green       │", 2, 0}},
    {{"│  3  - │ Cyan        │", 3, 0}, {" Press ESC key to", 3, 0}},
    {{"│  4  - │ Red         │ ", 4, 0}, {"change selection", 3, 0}},
    {{"│  5  - │ Magenta     │", 5, 0}, {"                  ", 5, 0}},
    {{"│  6  - │ Brown       │", 6, 0}, {"                  ", 6, 0}},
    {{"│  7  - │ LightGray   │", 7, 0}},
    {{"│  8  - │ DarkGray    │", 7, 0}},
    {{"│  9  - │ LightBlue   │", 9, 0}},
    {{"│  A  - │ LightGreen  │", 10, 0}},
    {{"│  B  - │ LightCyan   │", 11, 0}},
    {{"│  C  - │ LightRed    │", 12, 0}},
    {{"│  D  - │ LightMagenta│", 13, 0}},
    {{"│  E  - │ Yellow      │", 14, 0}},
    {{"│  F  - │ White       │", 15, 0}},
    {{"└───────┴─────────────┘", 7, 0}},
};

// Menu 1 of the fixture: background 1 (Blue), text 14 (Yellow), selector 12
// (LightRed).
std::vector<Row> sample_panel_of_menu_1() {
  const int fg = 14, bg = 1, sel = 12;
  const Row blank = {{"║                                 ║", fg, bg}};
  const Row rule = {{"╟─────────────────────────────────╢", fg, bg}};
  // Each row is 35 cells wide, so a panel starting in column 43 ends in column 77. The line with
  // the numbers is white on the menu's background, while its two borders keep the menu's
  // foreground.
  std::vector<Row> rows = {
      {{"╔═════[ ZUT Color Menu Setup ]════╗", fg, bg}},
      {{"║              Menu 1             ║", fg, bg}},
      {{"║", fg, bg}, {"  Fg = 14    Bg = 1     Sl = 12  ", 15, bg}, {"║", fg, bg}},
      blank,
      rule,
  };
  // Ten rows, A to J, each made of 3 cells, 4 in the selector colour and 28 more. With five rows
  // above and three below, the panel is 18 rows high, like the charts.
  for (char letter = 'A'; letter <= 'J'; ++letter) {
    rows.push_back({{"║  ", fg, bg},
                    {std::string(1, letter) + "  »", sel, bg},
                    {" xxxxxxxxxxxx   xxxxxxxxx  ║", fg, bg}});
  }
  rows.push_back(rule);
  rows.push_back(blank);
  rows.push_back({{"╚═════════════════════════════════╝", fg, bg}});
  return rows;
}

// Searching backwards from position 0 can match only at the start of the row, so the rest of a
// long prompt does not matter.
bool row_starts(const PtySession& s, int r, const std::string& text) {
  return s.row(r).rfind(text, 0) == 0;
}

TEST(ColorScreen, ChartsAndSamplePanelCellByCell) {
  ScratchStation station;
  // With the defaults this is 14336 bytes, the 48-byte colour record lying at 13500.
  const std::string image = test::menu_program();
  {
    // A file created this way has no execute permission, which the failed start at the end relies
    // on. The block closes it before the program runs.
    std::ofstream out(station.dir() + "/DAZUV.COM", std::ios::binary);
    out << image;
  }
  PtySession s(dezaziv({"-c"}, station.dir(), station.env()));
  ASSERT_TRUE(s.wait_until(
      [](const PtySession& p) { return p.row(20) == "Change colors for Menu 1,2 or 3"; },
      "the main screen's prompt"));
  s.eventually([&] {
    EXPECT_TRUE(s.row(24).rfind("ZUT Menu Color Utility - ", 0) == 0) << s.dump();
    EXPECT_EQ(s.row(8).substr(24), "or ESC to change") << s.dump();
  });

  s.send("1");
  ASSERT_TRUE(s.wait_until([](const PtySession& p) { return row_starts(p, 20, "Change MENU 1 "); },
                           "the attribute prompt"));
  s.send("b");
  ASSERT_TRUE(s.wait_until(
      [](const PtySession& p) { return p.row(20) == "Choose a BACKGROUND color for menu 1"; },
      "the background colour prompt"));
  s.eventually([&] {
    EXPECT_TRUE(shows(s, 1, 1, kBackgroundChart));
    EXPECT_TRUE(shows(s, 1, 43, sample_panel_of_menu_1()));
    // Cell by cell, this also covers the blank after the menu number, which the comparison of the
    // whole row above leaves out.
    EXPECT_TRUE(shows(
        s, 20, 1,
        {{{"Choose a ", 3, 0}, {"BACKGROUND", 15, 0}, {" color for menu ", 3, 0}, {"1 ", 15, 0}}}));
  });

  s.send("\x1b");
  ASSERT_TRUE(s.wait_until([](const PtySession& p) { return row_starts(p, 20, "Change MENU 1 "); },
                           "the attribute prompt after Escape"));
  s.send("F");
  ASSERT_TRUE(s.wait_until(
      [](const PtySession& p) { return p.row(20) == "Choose a FOREGROUND color for menu 1"; },
      "the foreground colour prompt"));
  s.eventually([&] {
    EXPECT_TRUE(shows(s, 1, 1, kForegroundChart));
    // These are the columns between the chart, which ends in 23, and the panel, which starts in
    // 43. The expected foreground chart has no span there on row 9, so shows() would not notice
    // leftovers.
    for (int c = 24; c <= 42; ++c) {
      EXPECT_EQ(s.cell(9, c).text, " ") << "the hint is cleared with the chart area, column " << c;
    }
  });

  s.send("c");
  // The number sits behind "  Fg = " on the panel's third row, in columns 51 and 52. Going from 14
  // to 12 changes only the second digit, so column 52 is the one that shows the pick.
  ASSERT_TRUE(s.wait_until(
      [](const PtySession& p) { return p.cell(3, 51).text == "1" && p.cell(3, 52).text == "2"; },
      "the new foreground number on the sample panel"));
  s.eventually([&] {
    // The panel's corner is drawn in the menu's foreground, so it must have turned from 14 to 12
    // as well.
    EXPECT_EQ(s.cell(1, 43).fg, pc_to_xterm(12));
    EXPECT_TRUE(row_starts(s, 20, "Change MENU 1 B)ackground F)oreground S)electors")) << s.dump();
  });

  // Back to the main screen, quit without saving: the fixture is no program.
  s.send("\x1b");
  ASSERT_TRUE(s.wait_until(
      [](const PtySession& p) { return p.row(20) == "Change colors for Menu 1,2 or 3"; },
      "the main screen again"));
  s.send("\r");
  ASSERT_TRUE(s.wait_for_text("Quit ZutColor? Y/N"));
  s.send("y");
  ASSERT_TRUE(s.wait_for_text("Save current color configuration? N/Y"));
  s.send("n");
  const std::string failed =
      "Cannot start DAZUV.COM (Permission denied); DEZAZIV_SHELL can name an emulator";
  // Waits for the message and the main prompt together, since the failure has to return to the
  // main screen and leave the message standing there.
  ASSERT_TRUE(s.wait_until(
      [&](const PtySession& p) {
        return p.row(22) == failed && p.row(20) == "Change colors for Menu 1,2 or 3";
      },
      "the failed start on row 22 and the main screen back"));
  s.eventually([&] {
    EXPECT_EQ(s.cell(22, 1).fg, pc_to_xterm(12));
    EXPECT_EQ(s.cell(22, 1).bg, pc_to_xterm(0));
  });

  // Ctrl-C on the main screen must lead to a normal exit with code 0, not to death by a signal.
  s.send("\x03");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
  // The foreground picked above was declined at the save question, so the file must still hold its
  // original bytes.
  EXPECT_EQ(station.read("DAZUV.COM"), image);
}

}  // namespace
}  // namespace dz::e2e
