/*
 * Picks the run's one output device. An unattended run is settled first, before the locale or TERM
 * is looked at. Otherwise the locale's character set is probed once, and the result goes to
 * whichever device the TERM test selects.
 */
#include "platform/posix_terminal.hpp"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/cp437.hpp"
#include "platform/posix_screen_terminal.hpp"
#include "platform/posix_transcript_terminal.hpp"
#include "platform/quiet_terminal.hpp"

namespace dz {
namespace {

bool locale_is_utf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied, because the next setlocale call may overwrite the string this one returned.
  const std::string saved = current != nullptr ? current : "C";
  const bool utf8 =
      std::setlocale(LC_CTYPE, "") != nullptr && codeset_is_utf8(nl_langinfo(CODESET));
  // The program's own character handling stays in the C locale.
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

}  // namespace

bool screen_wanted(bool stdout_is_terminal, const char* term) {
  // The null test must come before the string_view below, which cannot be built from nullptr.
  if (!stdout_is_terminal || term == nullptr) return false;
  const std::string_view name = term;
  return !name.empty() && name != "dumb";
}

std::unique_ptr<Terminal> make_posix_terminal(PosixTerminalState& state, bool unattended) {
  if (unattended) {
    return std::make_unique<QuietTerminal>(PosixTerminalState::write_out,
                                           PosixTerminalState::write_err);
  }
  const bool utf8 = locale_is_utf8();
  if (screen_wanted(::isatty(STDOUT_FILENO) == 1, std::getenv("TERM"))) {
    return std::make_unique<PosixScreenTerminal>(state, utf8);
  }
  return std::make_unique<PosixTranscriptTerminal>(state, utf8);
}

}  // namespace dz
