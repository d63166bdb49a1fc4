/*
 * Writes prompt text in an attribute and reads single answer keys.
 */
#include "color/editor_keys.hpp"

#include "platform/keys.hpp"

namespace dz {

void put_text(Console& con, int attr, std::string_view text) {
  con.textattr(attr);
  con.cputs(text);
}

int read_answer(Console& con) {
  const int k = con.getch();
  if (k == key::kExtended) {
    // Takes the scan code, or the next read would return it.
    con.getch();
    return key::kExtended;
  }
  return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k;
}

}  // namespace dz
