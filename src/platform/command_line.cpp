/*
 * Builds argument vectors, and converts batch text that has DOS line ends. Both command builders
 * start from shell_words, so an unset shell and a blank one give the same empty vector, which
 * selects the fallback without a shell.
 */
#include "platform/command_line.hpp"

#include "platform/text_lines.hpp"

namespace dz {

std::vector<std::string> shell_words(const std::optional<std::string>& shell) {
  std::vector<std::string> words;
  if (!shell) return words;
  const std::string& s = *shell;
  std::size_t pos = 0;
  // When the last word runs to the end, pos becomes npos and the next search fails, which ends the
  // loop. " sh  -x" gives "sh" and "-x".
  while ((pos = s.find_first_not_of(" \t", pos)) != std::string::npos) {
    const std::size_t end = s.find_first_of(" \t", pos);
    words.push_back(s.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    pos = end;
  }
  return words;
}

std::vector<std::string> batch_command(const std::optional<std::string>& shell,
                                       const std::string& batch) {
  std::vector<std::string> argv = shell_words(shell);
  if (argv.empty()) argv.push_back("/bin/sh");
  argv.push_back(batch);
  return argv;
}

std::vector<std::string> program_command(const std::optional<std::string>& shell,
                                         const std::string& program, const std::string& argv0,
                                         const std::vector<std::string>& args) {
  std::vector<std::string> argv = shell_words(shell);
  argv.push_back(argv.empty() ? argv0 : program);
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

std::optional<std::string> sh_text_of_dos_batch(std::string_view text) {
  // One CR LF anywhere is enough for the whole text to be converted.
  if (text.find("\r\n") == std::string_view::npos) return std::nullopt;
  return dos_text_mode(text);
}

}  // namespace dz
