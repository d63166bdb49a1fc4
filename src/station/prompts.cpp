/*
 * Holds the console dialogue. Yes/no questions read their key through read_answer_key, while
 * read_short_answer runs its own editing loop on raw keys; the other functions write a message,
 * wait for a key or set the cursor shape.
 */
#include "station/prompts.hpp"

#include <cctype>

#include "platform/dos_path.hpp"
#include "platform/keys.hpp"
#include "platform/program_exit.hpp"

namespace dz {

int read_answer_key(Console& con, bool echo) {
  const int k = echo ? con.getche() : con.getch();
  if (k == key::kExtended) {
    con.getch();
    return key::kExtended;
  }
  return std::toupper(k);
}

// Any other key, an extended one included, makes the loop write the prompt again.
char ask_yes_no(Console& con, std::string_view prompt) {
  for (;;) {
    con.out(prompt);
    const int k = read_answer_key(con, true);
    if (k == 'Y' || k == 'N') return static_cast<char>(k);
  }
}

void wait_for_key(Console& con, std::string_view text) {
  con.out(text);
  con.getch();
}

void warn(Console& con, std::string_view text) {
  if (text.empty()) return;
  con.beep();
  con.cputs("\n\r");
  con.cputs(text);
  con.cputs("\n\r");
}

ShortAnswer read_short_answer(Console& con, std::string& dest, int limit, bool upper) {
  std::string typed;
  bool overflowed = false;
  for (;;) {
    const int k = con.getch_raw();
    if (k == key::kEscape) return ShortAnswer::kEscaped;
    if (k == key::kExtended) {
      con.getch_raw();
      con.beep();
      continue;
    }
    const int count = static_cast<int>(typed.size());
    // With limit 8 a ninth character is still taken at count 8. From count 9 on, only Backspace
    // and Enter get past this test; Escape and extended keys were dealt with above it.
    if (count > limit && k != key::kBackspace && k != key::kEnter) {
      // The mark stays set even if Backspace later shortens the answer.
      if (k >= 32 && k <= 126) overflowed = true;
      con.beep();
      continue;
    }
    if (k >= 32 && k <= 126) {
      typed += static_cast<char>(k);
      con.cprintf("%c", upper ? std::toupper(k) : k);
    } else if (k == key::kBackspace && count > 0) {
      typed.pop_back();
      // The blank wipes the character on the screen, and the second Backspace returns the cursor
      // to its place.
      con.cprintf("%c %c", key::kBackspace, key::kBackspace);
    } else if (k == key::kEnter) {
      if (overflowed && con.transcript()) return ShortAnswer::kTooLong;
      dest = typed;
      return ShortAnswer::kEntered;
    } else if (k == key::kCtrlC) {
      leave(0);
    }
  }
}

// Bit 5 of the first scan line hides the cursor; 6-7 is the underline of the
// 8-line colour cell, 12-13 that of the 14-line mono cell.
void hide_cursor(Console& con) {
  con.cursor_shape(0x20, 0);
}

// "COLOR" and "colo" both count as colour; a display kind shorter than four characters takes the
// mono shape.
void show_cursor(Console& con, const Settings& cfg) {
  const bool color_display =
      cfg.display_kind.size() >= 4 && same_name(cfg.display_kind.substr(0, 4), "COLO");
  if (color_display) {
    con.cursor_shape(6, 7);
  } else {
    con.cursor_shape(12, 13);
  }
}

void file_creation_failure(Console& con) {
  con.cputs("\n\r\aFile creation failure! Press ENTER to continue ");
  con.getch();
}

}  // namespace dz
