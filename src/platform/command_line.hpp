// The argument vectors the host starts programs with: batch files through the
// shell named in DEZAZIV_SHELL (split on blanks and tabs, nothing else
// interpreted) or /bin/sh, and the menu program directly or through that
// shell. Pure; posix_host hands the result to exec.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dz {

// The words of DEZAZIV_SHELL; empty when unset or blank.
std::vector<std::string> shell_words(const std::optional<std::string>& shell);

// shell words (or "/bin/sh") followed by the batch file's path.
std::vector<std::string> batch_command(const std::optional<std::string>& shell,
                                       const std::string& batch);

// Through the shell: its words, the program's path, args. Without one:
// argv0, args (the program's path is then exec'd directly).
std::vector<std::string> program_command(const std::optional<std::string>& shell,
                                         const std::string& program, const std::string& argv0,
                                         const std::vector<std::string>& args);

}  // namespace dz
