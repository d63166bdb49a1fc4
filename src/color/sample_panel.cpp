/*
 * Draws a mock menu in the chosen colours, row by row from the top, then goes back to fill in the
 * three values. It has 18 rows in a window of 20, so the wrap after the last row does not scroll
 * the panel.
 */
#include "color/sample_panel.hpp"

#include <string>

#include "color/prompt_text.hpp"
#include "platform/colors.hpp"

namespace dz {
namespace {

constexpr int kPanelWidth = 35;
constexpr int kInner = kPanelWidth - 2;

// One line of the panel, written in the menu's text colour; each fills a
// window row exactly, so the cursor moves on to the next row by itself.
std::string framed(char left, const std::string& inside, char right) {
  return left + inside + right;
}

}  // namespace

void draw_sample_panel(Console& con, int menu, const MenuColors& colors) {
  con.window(43, 1, 77, 20);
  con.clrscr();
  // Values read from the file can be out of range, so they are reduced for drawing only: a
  // foreground of 17 is drawn as 1 but printed as 17.
  const int fg = selected_color(colors.foreground, 16);
  const int bg = selected_color(colors.background, 8);
  const int sel = selected_color(colors.selector, 16);
  auto put = [&](int text, const std::string& s) {
    con.textattr(text + 16 * bg);
    con.cputs(s);
  };
  const std::string blank_line = framed('\xBA', std::string(kInner, ' '), '\xBA');
  const std::string rule = framed('\xC7', std::string(kInner, '\xC4'), '\xB6');

  put(fg, "\xC9" + std::string(5, '\xCD') + "[ ZUT Color Menu Setup ]" + std::string(4, '\xCD') +
              "\xBB");
  put(fg, "\xBA" + std::string(14, ' ') + "Menu " + std::to_string(menu) + std::string(13, ' ') +
              "\xBA");
  put(fg, "\xBA");
  put(colors::kWhite, "  Fg =       Bg =       Sl =     ");
  put(fg, "\xBA");
  put(fg, blank_line);
  put(fg, rule);
  for (char letter = 'A'; letter <= 'J'; ++letter) {
    // The three pieces must add up to the panel's width: 3 + 4 + 28 = 35 cells.
    put(fg, "\xBA  ");
    put(sel, std::string(1, letter) + "  \xAF");
    put(fg, " xxxxxxxxxxxx   xxxxxxxxx  \xBA");
  }
  put(fg, rule);
  put(fg, blank_line);
  put(fg, framed('\xC8', std::string(kInner, '\xCD'), '\xBC'));

  con.textattr(colors::kWhite + 16 * bg);
  // Row 3 was drawn with gaps for the numbers: "Fg =" ends in column 7, so its value starts in
  // column 9.
  con.gotoxy(9, 3);
  con.cprintf("%d", colors.foreground);
  con.gotoxy(20, 3);
  con.cprintf("%d", colors.background);
  con.gotoxy(31, 3);
  con.cprintf("%d", colors.selector);

  con.textattr(kPromptAttr);
  con.window(1, 20, 80, 20);
}

}  // namespace dz
