/*
 * Answers from the first argument alone, and derives the help from the usage screen's text so the
 * two stay in step.
 */
#include "shell/info_switches.hpp"

#include "shell/usage_screen.hpp"

namespace dz {
namespace {

// The usage screen ends on its key prompt; --help waits for no key.
std::string usage_lines() {
  std::string text = kUsageText;
  // The prompt is the last line and has no newline, so this cut removes just that; the blank line
  // before it is then trimmed too.
  text.erase(text.rfind('\n') + 1);
  while (text.ends_with("\n\n")) text.pop_back();
  return text +
         "\n"
         "dezaziv --yes      the orphan scan with nobody at the keyboard\n"
         "dezaziv --help     this text\n"
         "dezaziv --version  the program's name and version\n"
         "The manual page dezaziv(1) tells the whole story.\n";
}

}  // namespace

std::optional<std::string> info_switch_text(const std::vector<std::string>& args,
                                            std::string_view version) {
  if (args.empty()) return std::nullopt;
  if (args.front() == "--help") return usage_lines();
  if (args.front() == "--version") return "dezaziv " + std::string(version) + "\n";
  return std::nullopt;
}

}  // namespace dz
