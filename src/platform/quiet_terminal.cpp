/*
 * Sends each told line, newline added, to failures_ or, for other kinds, to changes_.
 */
#include "platform/quiet_terminal.hpp"

#include <string>

namespace dz {

void QuietTerminal::tell(Told kind, std::string_view line) {
  if (kind == Told::kFailure) {
    failures_("dezaziv: " + std::string(line) + "\n");
  } else {
    changes_(std::string(line) + "\n");
  }
}

}  // namespace dz
