// The two switches a console tool answers without doing any job: --help and
// --version. Each is a whole first argument, tested before the letter scan
// (which would find the "l" of --help), and is answered on standard output
// before the terminal is taken or Zut.Cfg is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

// The text for --help (the usage screen's lines, without its key prompt) or
// --version ("dezaziv <version>"); nullopt for any other command line.
std::optional<std::string> info_switch_text(const std::vector<std::string>& args,
                                            std::string_view version);

}  // namespace dz
