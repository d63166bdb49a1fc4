// The argument vectors the host starts programs with: batch files through the
// shell named in DEZAZIV_SHELL (split on blanks and tabs, nothing else
// interpreted) or /bin/sh, and the menu program directly or through that
// shell; and the text /bin/sh is given for a batch file in DOS form. Pure;
// posix_host hands the results to exec.
#pragma once

#include <optional>
#include <string>
#include <string_view>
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

// A batch file in DOS form (a line ending in CR LF) as /bin/sh must read it
// to run what its lines say: without the CR before each LF, and without a
// Ctrl-Z and what follows it, where DOS ends the text. nullopt for a batch
// with no CR LF line end, which runs as it is.
std::optional<std::string> sh_text_of_dos_batch(std::string_view text);

}  // namespace dz
