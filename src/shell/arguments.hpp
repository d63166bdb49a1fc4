// The command line, read once into one value before anything else happens.
// An argument that begins with "--" is a long option: --help, --version,
// --yes and --dry-run are taken wherever they stand, any other is refused, as
// GNU tools refuse it. The job comes from the first other argument by the
// switch letters (job_table); --yes and --dry-run go with the orphan scan only.
#pragma once

#include <string>
#include <vector>

#include "shell/job_table.hpp"

namespace dz {

struct Arguments {
  enum class Info { kNone, kHelp, kVersion };

  Info info = Info::kNone;  // answered on standard output, before everything else
  bool yes = false;         // --yes: the orphan scan with nobody at the keyboard
  bool dry_run = false;     // --dry-run: the orphan scan shows what it would add
  Job job = Job::kOrphanScan;
  // The lines for standard error when the command line is refused (exit
  // code 2); empty when it is taken.
  std::string refusal;
};

// --help and --version win wherever they stand; the first of them counts.
Arguments read_arguments(const std::vector<std::string>& args);

}  // namespace dz
