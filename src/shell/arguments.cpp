/*
 * Sorts the arguments into long options and the rest, then settles the line by rank: help or
 * version first, then an unknown option, then the job, and last whether --yes or --dry-run fits
 * that job. The first two return early, so the job then keeps its default.
 */
#include "shell/arguments.hpp"

#include <string_view>

namespace dz {
namespace {

constexpr std::string_view kHelpHint = "Try 'dezaziv --help' for more information.\n";

bool is_long_option(std::string_view arg) {
  // A bare "--" counts as well, and so ends up refused as unrecognized.
  return arg.starts_with("--");
}

std::string unrecognized(std::string_view option) {
  return "dezaziv: unrecognized option '" + std::string(option) + "'\n" + std::string(kHelpHint);
}

// --yes and --dry-run run the orphan scan, each in its own way; a job switch
// or the other of the two is refused.
std::string mode_refusal(const Arguments& a, const std::vector<std::string>& rest) {
  if (a.yes && a.dry_run) {
    return "dezaziv: --dry-run changes nothing and --yes answers its questions: give one of "
           "them.\n" +
           std::string(kHelpHint);
  }
  if (a.job == Job::kOrphanScan) return {};
  // rest cannot be empty here: parse_switch gives the orphan scan for an empty list, and that job
  // has returned above.
  const std::string job = rest.front();
  if (a.yes)
    return "dezaziv: --yes runs the orphan scan alone; " + job +
           " needs answers at the keyboard.\n";
  return "dezaziv: --dry-run shows what the orphan scan would add; " + job + " is another job.\n";
}

}  // namespace

Arguments read_arguments(const std::vector<std::string>& args) {
  Arguments a;
  std::vector<std::string> rest;
  std::string unknown;
  for (const std::string& arg : args) {
    if (!is_long_option(arg)) {
      rest.push_back(arg);
    } else if (arg == "--help" || arg == "--version") {
      if (a.info == Arguments::Info::kNone) {
        a.info = arg == "--help" ? Arguments::Info::kHelp : Arguments::Info::kVersion;
      }
    } else if (arg == "--yes") {
      a.yes = true;
    } else if (arg == "--dry-run") {
      a.dry_run = true;
    } else if (unknown.empty()) {
      // The scan goes on after an unknown option, since a later --help still outranks it.
      unknown = arg;
    }
  }
  if (a.info != Arguments::Info::kNone) return a;
  if (!unknown.empty()) {
    a.refusal = unrecognized(unknown);
    return a;
  }
  a.job = parse_switch(rest);
  if (a.yes || a.dry_run) a.refusal = mode_refusal(a, rest);
  return a;
}

}  // namespace dz
