/*
 * Answers a command line that runs no job: information with code 0, or a refusal with code 2. The
 * information is tested first, so it wins over a refusal.
 */
#include "shell/info_switches.hpp"

#include "shell/usage_screen.hpp"

namespace dz {
namespace {

// The usage screen ends on its key prompt; --help waits for no key.
std::string help_text() {
  std::string text = kUsageText;
  // Cuts what follows the last line feed, which is the key prompt; the loop then trims blank
  // lines. The text must hold a line feed: without one, npos + 1 is 0 and everything would be
  // erased.
  text.erase(text.rfind('\n') + 1);
  while (text.ends_with("\n\n")) text.pop_back();
  return text +
         "\n"
         "dezaziv --yes      the orphan scan with nobody at the keyboard\n"
         "dezaziv --dry-run  what the orphan scan would add, changing nothing\n"
         "dezaziv --help     this text\n"
         "dezaziv --version  the program's name and version\n"
         "The manual page dezaziv(1) tells the whole story.\n";
}

std::string version_text(std::string_view version) {
  return "dezaziv " + std::string(version) + "\n";
}

}  // namespace

std::optional<EarlyAnswer> early_answer(const Arguments& args, std::string_view version) {
  switch (args.info) {
    case Arguments::Info::kHelp:
      return EarlyAnswer{help_text()};
    case Arguments::Info::kVersion:
      return EarlyAnswer{version_text(version)};
    case Arguments::Info::kNone:
      break;
  }
  if (!args.refusal.empty()) return EarlyAnswer{args.refusal, true, 2};
  return std::nullopt;
}

}  // namespace dz
