/*
 * Draws a chart table as a boxed list of sixteen colours and turns a typed hexadecimal digit into
 * the value to store.
 */
#include "color/color_charts.hpp"

#include <string>

#include "color/prompt_text.hpp"

namespace dz {
namespace {

// Single-line box: the inner rule stands after the key column.
std::string border(char left, char middle, char right) {
  return left + std::string(7, '\xC4') + middle + std::string(13, '\xC4') + right;
}

std::string row_text(const ChartRow& row, int value) {
  std::string name(kColorNames[static_cast<std::size_t>(value)]);
  // Pads to 12 cells, which with the blank before the name fill the 13 of the border's right
  // column; the longest name, LightMagenta, has exactly 12.
  name.resize(12, ' ');
  std::string text = "\xB3  " + std::string(1, row.label) + "  - \xB3 " + name + "\xB3";
  if (row.row_blank) text += ' ';
  return text;
}

}  // namespace

void draw_chart(Console& con, const Chart& chart) {
  con.clrscr();
  con.window(1, 1, 80, 19);
  if (chart.clears_area) con.clrscr();
  con.textattr(chart.border_attr);
  con.cputs(border('\xDA', '\xC2', '\xBF'));
  for (int v = 0; v < 16; ++v) {
    const ChartRow& row = chart.rows[static_cast<std::size_t>(v)];
    // The top border takes row 1, so value 0 stands on row 2 and value 15 on row 17, just above
    // the bottom border.
    con.gotoxy(1, v + 2);
    con.textattr(row.attr);
    con.cputs(row_text(row, v));
    if (!row.side.empty()) {
      con.textattr(row.side_attr);
      con.cputs(row.side);
    }
  }
  con.gotoxy(1, 18);
  con.textattr(chart.border_attr);
  con.cputs(border('\xC0', '\xC1', '\xD9'));
  con.textattr(kPromptAttr);
}

std::optional<int> color_for_key(int key, ColorItem item) {
  int value;
  if (key >= '0' && key <= '9') {
    value = key - '0';
  } else if (key >= 'A' && key <= 'F') {
    value = key - 'A' + 10;
  } else if (key >= 'a' && key <= 'f') {
    value = key - 'a' + 10;
  } else {
    return std::nullopt;
  }
  // Folds the upper eight onto the lower for backgrounds: 'C' is 12 and is stored as 4.
  if (item == ColorItem::kBackground && value > 7) value -= 8;
  return value;
}

}  // namespace dz
