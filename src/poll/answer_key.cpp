/*
 * Takes one getch per answer, or two when the first is key::kExtended.
 */
#include "poll/answer_key.hpp"

#include <cctype>

#include "platform/keys.hpp"

namespace dz {

int read_answer_key(Console& con) {
  const int k = con.getch();
  if (k == key::kExtended) {
    con.getch();
    return key::kExtended;
  }
  return std::toupper(k);
}

}  // namespace dz
