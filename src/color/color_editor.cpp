/*
 * Runs the colour editor as nested key loops: first the menu, then the attribute, then the colour.
 * A picked colour goes straight into the program's image, and the sample panel is redrawn from
 * that image. Enter or Escape steps back one level, and on the main screen leads to the quit
 * question. The editor returns only when save_and_start yields an exit code.
 */
#include "color/color_editor.hpp"

#include <optional>

#include "color/color_charts.hpp"
#include "color/color_save.hpp"
#include "color/prompt_text.hpp"
#include "color/sample_panel.hpp"
#include "platform/keys.hpp"
#include "station/prompts.hpp"

namespace dz {
namespace {

bool enter_or_escape(int k) {
  return k == key::kEnter || k == key::kEscape;
}

void prompt_line(Console& con) {
  con.window(1, 20, 80, 20);
}

void show_main_screen(Console& con) {
  // These columns lie between the chart's box, 23 wide, and the sample panel, which starts at 43;
  // clearing them wipes the chart's side text and leaves both standing.
  con.window(25, 1, 42, 19);
  con.clrscr();
  con.gotoxy(1, 7);
  con.cputs("  Press ENTER   \n\ror ESC to change\n\rmenus, quit/save");
  prompt_line(con);
  put_text(con, kPromptAttr, "\n\rChange colors for Menu ");
  put_text(con, kPromptKeyAttr, "1");
  put_text(con, kPromptAttr, ",");
  put_text(con, kPromptKeyAttr, "2 ");
  put_text(con, kPromptAttr, "or ");
  put_text(con, kPromptKeyAttr, "3 ");
  con.textattr(kPromptAttr);
}

// The colour prompt under a chart: stores the colour picked, or nothing on
// Enter or Escape.
void choose_color(Console& con, MenuProgram& program, int menu, ColorItem item) {
  // Indexed by the value of ColorItem, so the order must follow the enum.
  static constexpr const char* kItemWords[] = {"BACKGROUND", "FOREGROUND", "SELECTOR"};
  for (;;) {
    // Drawn before the prompt text, because the panel's window reaches down to row 20 and clearing
    // it would wipe part of the prompt. It also makes the prompt line the window again after
    // draw_chart.
    draw_sample_panel(con, menu, program.image.colors(menu));
    con.textattr(kPromptAttr);
    con.cputs("\rChoose a ");
    put_text(con, kPromptKeyAttr, kItemWords[static_cast<int>(item)]);
    put_text(con, kPromptAttr, " color for menu ");
    con.textattr(kPromptKeyAttr);
    con.cprintf("%d ", menu);
    con.clreol();
    con.textattr(kPromptAttr);
    const int k = read_answer_key(con);
    if (enter_or_escape(k)) {
      prompt_line(con);
      return;
    }
    // A key that is no hexadecimal digit gives nullopt and the prompt is shown again. 'F' stores 7
    // for a background but 15 for a foreground or selector.
    if (const std::optional<int> value = color_for_key(k, item)) {
      program.image.store(menu, item, *value);
      // Shows the new colour at once and leaves the prompt line as the window, where edit_menu
      // writes its next prompt.
      draw_sample_panel(con, menu, program.image.colors(menu));
      return;
    }
  }
}

// The attribute prompt of one menu, until Enter or Escape.
void edit_menu(Console& con, MenuProgram& program, int menu) {
  for (;;) {
    con.textattr(kPromptAttr);
    con.cprintf("\n\rChange MENU %d ", menu);
    put_text(con, kPromptKeyAttr, "B");
    put_text(con, kPromptAttr, ")ackground ");
    put_text(con, kPromptKeyAttr, "F");
    put_text(con, kPromptAttr, ")oreground ");
    put_text(con, kPromptKeyAttr, "S");
    put_text(con, kPromptAttr, ")electors ");
    const int k = read_answer_key(con);
    if (enter_or_escape(k)) return;
    ColorItem item;
    if (k == 'B') {
      item = ColorItem::kBackground;
    } else if (k == 'F') {
      item = ColorItem::kForeground;
    } else if (k == 'S') {
      item = ColorItem::kSelector;
    } else {
      continue;
    }
    // Selectors share the foreground chart, as they too are text colours from 0 to 15. draw_chart
    // first clears the current window, which must be the prompt line here.
    draw_chart(con, item == ColorItem::kBackground ? kBackgroundChart : kForegroundChart);
    choose_color(con, program, menu, item);
  }
}

// The quit question; on yes the save question and the start of the menu
// program. Returns the exit code when the job is over.
std::optional<int> quit(RunContext& ctx, MenuProgram& program) {
  Console& con = ctx.con;
  int k;
  do {
    put_text(con, kPromptAttr, "\n\rQuit ZutColor? ");
    put_text(con, kPromptKeyAttr, "Y");
    put_text(con, kPromptAttr, "/");
    put_text(con, kPromptKeyAttr, "N ");
    con.textattr(kPromptAttr);
    k = read_answer_key(con);
  } while (k != 'Y' && k != 'N' && !enter_or_escape(k));
  // Only N declines; Enter and Escape count as yes, like Y.
  if (k == 'N') {
    con.cputs("Nope!\n\r");
    return std::nullopt;
  }
  con.cputs("Yep!");
  return save_and_start(ctx, program);
}

}  // namespace

int run_color_editor(RunContext& ctx, MenuProgram& program) {
  Console& con = ctx.con;
  for (;;) {
    show_main_screen(con);
    const int k = read_answer_key(con);
    if (k != '1' && k != '2' && k != '3' && !enter_or_escape(k)) continue;
    con.cprintf("%c\n\r", k);
    if (enter_or_escape(k)) {
      // No code means the operator declined or the menu program could not be started; the editor
      // then goes on with the colours picked so far.
      if (const std::optional<int> code = quit(ctx, program)) return *code;
      continue;
    }
    // The key test above leaves '1' to '3', so menu is 1 to 3, the range field_offset needs.
    const int menu = k - '0';
    con.cprintf("\n\rMENU %d", menu);
    edit_menu(con, program, menu);
  }
}

}  // namespace dz
