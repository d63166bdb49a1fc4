/*
 * Collects keys in a private buffer and copies it to dest only on Enter.
 */
#include "shell/ggets.hpp"

#include <cctype>

#include "platform/program_exit.hpp"
#include "shell/console_helpers.hpp"

namespace dz {

void ggets(Console& con, std::string& dest, int limit, bool upper) {
  constexpr int kEscape = 27, kBackspace = 8, kEnter = 13, kCtrlC = 3;
  std::string typed;
  for (;;) {
    int key = con.getch_raw();
    if (key == kEscape) return;
    // An extended key sends 0 and then a second code, which must be consumed or it would count as
    // typed text.
    if (key == 0) {
      con.getch_raw();
      chirp(con);
      continue;
    }
    int count = static_cast<int>(typed.size());
    // With limit 8 the ninth character is taken at count 8; the tenth beeps.
    if (count > limit && key != kBackspace && key != kEnter) {
      chirp(con);
      continue;
    }
    if (key >= 32 && key <= 126) {
      typed += static_cast<char>(key);
      // Only the echo is upper-cased; dest receives the typed case.
      int shown = upper ? std::toupper(key) : key;
      con.cprintf("%c", shown);
    } else if (key == kBackspace && count > 0) {
      typed.pop_back();
      con.cprintf("%c %c", kBackspace, kBackspace);
    } else if (key == kEnter) {
      dest = typed;
      return;
    } else if (key == kCtrlC) {
      leave(0);
    }
  }
}

}  // namespace dz
