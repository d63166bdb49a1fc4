// The two colour charts of the editor (background and foreground) as
// constexpr tables, their drawing into the chart area (screen columns 1-80,
// rows 1-19), and the rule that turns a key typed at the colour prompt into
// the value stored. Attributes are text colour + 16 * background.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "color/color_record.hpp"
#include "platform/colors.hpp"
#include "platform/console.hpp"

namespace dz {

inline constexpr std::array<std::string_view, 16> kColorNames = {
    "Black",    "Blue",         "Green",    "Cyan",      "Red",        "Magenta",
    "Brown",    "LightGray",    "DarkGray", "LightBlue", "LightGreen", "LightCyan",
    "LightRed", "LightMagenta", "Yellow",   "White"};

constexpr int attribute(int text, int background) {
  return text + 16 * background;
}

// One colour row of a chart and the text that follows it on its screen row.
struct ChartRow {
  char label;      // the value's key, or the shade 0xB1 for no key
  int attr;        // the row's attribute
  bool row_blank;  // one more blank, in the row's attribute, before the side text
  std::string_view side;
  int side_attr;
};

struct Chart {
  int border_attr;
  bool clears_area;  // the foreground chart clears the chart area first
  std::array<ChartRow, 16> rows;
};

namespace chart_detail {

using namespace colors;
constexpr char kShade = '\xB1';
constexpr int kSideAttr = attribute(kCyan, kBlack);

constexpr ChartRow bg_key(int v, std::string_view side = {}, int side_attr = kSideAttr) {
  return {static_cast<char>('0' + v), attribute(kWhite, v), false, side, side_attr};
}
constexpr ChartRow fg_row(char label, int attr, bool blank = false, std::string_view side = {},
                          int side_attr = kSideAttr) {
  return {label, attr, blank, side, side_attr};
}

}  // namespace chart_detail

inline constexpr Chart kBackgroundChart = [] {
  using namespace chart_detail;
  Chart c{attribute(kWhite, kBlack), false, {}};
  c.rows = {bg_key(0, " BackGround Colors", attribute(kWhite, kBlack)),
            bg_key(1, " range from 0 to 7"),
            bg_key(2),
            bg_key(3, " Key Esc or ENTER"),
            bg_key(4, "  to change menu "),
            bg_key(5, "  or attributes. "),
            bg_key(6, "                 "),
            bg_key(7),
            {kShade, kLightGray, false, {}, 0}};
  for (int v = 9; v < 16; ++v) c.rows[v] = {kShade, v, false, {}, 0};
  return c;
}();

inline constexpr Chart kForegroundChart = [] {
  using namespace chart_detail;
  Chart c{kLightGray, true, {}};
  c.rows = {fg_row('0', kLightGray, true, "Foreground Colors", kWhite),
            fg_row('1', kBlue, true, "range from 0 - 15"),
            fg_row('2', kGreen),
            fg_row('3', kCyan, false, " Press ESC key to"),
            fg_row('4', kRed, true, "change selection"),
            fg_row('5', kMagenta, false, "                  ", kMagenta),
            fg_row('6', kBrown, false, "                  ", kBrown),
            fg_row('7', kLightGray),
            fg_row('8', kLightGray)};
  for (int v = 9; v < 16; ++v) c.rows[v] = fg_row("0123456789ABCDEF"[v], v);
  return c;
}();

// Clears the prompt line (the current window), makes the chart area the
// window and draws the chart at its top left; attribute 3 is set after it.
void draw_chart(Console& con, const Chart& chart);

// The value a key at the colour prompt picks: 0-9 and A-F (either case) for
// 0 to 15; a background above 7 is taken 8 lower. nullopt for other keys.
std::optional<int> color_for_key(int key, ColorItem item);

}  // namespace dz
