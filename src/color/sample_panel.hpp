// The sample panel of the colour editor: a picture of one menu of the menu
// program in that menu's colours, in the window of screen columns 43-77,
// rows 1-20, with the three values as read printed in its third line.
#pragma once

#include "color/color_record.hpp"
#include "platform/console.hpp"

namespace dz {

// The PC colour a stored value selects: the value modulo count (16 for
// text colours, 8 for backgrounds), taken as a mathematical modulo.
constexpr int selected_color(int value, int count) {
  return ((value % count) + count) % count;
}

// Clears the panel in the current attribute, draws it for menu, then sets
// attribute 3 and makes the prompt line (row 20) the window.
void draw_sample_panel(Console& con, int menu, const MenuColors& colors);

}  // namespace dz
