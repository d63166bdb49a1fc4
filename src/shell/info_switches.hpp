// What a command line is answered with before the terminal is taken or
// Zut.Cfg is read: the texts of --help and --version on standard output, or
// the refusal of the line on standard error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/arguments.hpp"

namespace dz {

struct EarlyAnswer {
  std::string text;
  bool on_stderr = false;
  int code = 0;
};

// nullopt when the command line runs a job.
std::optional<EarlyAnswer> early_answer(const Arguments& args, std::string_view version);

}  // namespace dz
