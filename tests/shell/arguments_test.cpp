/*
 * Runs read_arguments over a table of command lines and compares what comes back with each row.
 * Double-dash arguments are matched whole, as options or refusals, while the first other argument
 * picks the job. --yes and --dry-run go only with the orphan scan, and not with each other. A
 * request for help or the version comes back without a refusal, even after an unknown option.
 */
#include "shell/arguments.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dz {
namespace {

// Builds the whole expected message, with the option quoted as typed, since the refusal is
// compared for equality and not searched for a part.
std::string unrecognized(const std::string& option) {
  return "dezaziv: unrecognized option '" + option +
         "'\nTry 'dezaziv --help' for more information.\n";
}

TEST(Arguments, EveryDoubleDashArgumentIsALongOption) {
  using Info = Arguments::Info;
  // Starts with a space because it follows the argument as typed: "-x" gives "-x needs answers at
  // the keyboard."
  const std::string keyboard = " needs answers at the keyboard.\n";
  struct Case {
    // No program name stands in front: element 0 is already read as an argument.
    std::vector<std::string> args;
    Info info;
    bool yes;
    bool dry_run;
    // The first argument without a double dash decides, even when it names no job: "-l", "-a"
    // gives kList, but "station", "-x" stays at kOrphanScan.
    Job job;
    // Empty when the arguments are accepted. With several unknown options the first is named:
    // "--foo" before "--bar".
    std::string refusal;
  } cases[] = {
      {{}, Info::kNone, false, false, Job::kOrphanScan, ""},
      {{"--help"}, Info::kHelp, false, false, Job::kOrphanScan, ""},
      {{"--version"}, Info::kVersion, false, false, Job::kOrphanScan, ""},
      // --help and --version win wherever they stand, the first of them.
      {{"-l", "--help"}, Info::kHelp, false, false, Job::kOrphanScan, ""},
      {{"--yes", "--help"}, Info::kHelp, true, false, Job::kOrphanScan, ""},
      {{"--foo", "--version"}, Info::kVersion, false, false, Job::kOrphanScan, ""},
      {{"--version", "--help"}, Info::kVersion, false, false, Job::kOrphanScan, ""},
      // The letter scan would find an "s" or an "l" in each of these.
      {{"--Version"}, Info::kNone, false, false, Job::kOrphanScan, unrecognized("--Version")},
      {{"--HELP"}, Info::kNone, false, false, Job::kOrphanScan, unrecognized("--HELP")},
      {{"--verbose"}, Info::kNone, false, false, Job::kOrphanScan, unrecognized("--verbose")},
      {{"--yes=1"}, Info::kNone, false, false, Job::kOrphanScan, unrecognized("--yes=1")},
      {{"--vers"}, Info::kNone, false, false, Job::kOrphanScan, unrecognized("--vers")},
      {{"--foo"}, Info::kNone, false, false, Job::kOrphanScan, unrecognized("--foo")},
      {{"--"}, Info::kNone, false, false, Job::kOrphanScan, unrecognized("--")},
      {{"-l", "--foo", "--bar"},
       Info::kNone,
       false,
       false,
       Job::kOrphanScan,
       unrecognized("--foo")},
      {{"--yes", "--quiet"}, Info::kNone, true, false, Job::kOrphanScan, unrecognized("--quiet")},
      // Single-dash arguments keep the letter rule.
      {{"-help"}, Info::kNone, false, false, Job::kList, ""},
      {{"-v"}, Info::kNone, false, false, Job::kOrphanScan, ""},
      {{"-q"}, Info::kNone, false, false, Job::kOrphanScan, ""},
      {{"/S"}, Info::kNone, false, false, Job::kLimits, ""},
      {{"-l", "-a"}, Info::kNone, false, false, Job::kList, ""},
      {{"station", "-x"}, Info::kNone, false, false, Job::kOrphanScan, ""},
      // The job comes from the first argument that is no long option.
      {{"--yes"}, Info::kNone, true, false, Job::kOrphanScan, ""},
      {{"--yes", "--yes"}, Info::kNone, true, false, Job::kOrphanScan, ""},
      {{"--yes", "station", "-x"}, Info::kNone, true, false, Job::kOrphanScan, ""},
      {{"--yes", "-x"},
       Info::kNone,
       true,
       false,
       Job::kRemove,
       "dezaziv: --yes runs the orphan scan alone; -x" + keyboard},
      {{"/P", "--yes"},
       Info::kNone,
       true,
       false,
       Job::kPollMaker,
       "dezaziv: --yes runs the orphan scan alone; /P" + keyboard},
      {{"--yes", "-?"},
       Info::kNone,
       true,
       false,
       Job::kUsage,
       "dezaziv: --yes runs the orphan scan alone; -?" + keyboard},
      {{"--dry-run"}, Info::kNone, false, true, Job::kOrphanScan, ""},
      {{"-l", "--dry-run"},
       Info::kNone,
       false,
       true,
       Job::kList,
       "dezaziv: --dry-run shows what the orphan scan would add; -l is another job.\n"},
      {{"--dry-run", "--yes"},
       Info::kNone,
       true,
       true,
       Job::kOrphanScan,
       "dezaziv: --dry-run changes nothing and --yes answers its questions: give one of "
       "them.\nTry 'dezaziv --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Joins the arguments so that a failed check names its row.
    for (const std::string& a : c.args) shown += a + " ";
    const Arguments a = read_arguments(c.args);
    EXPECT_EQ(a.info, c.info) << shown;
    EXPECT_EQ(a.refusal, c.refusal) << shown;
    // Flags and job are compared only where a job would run. In a row with help, version or a
    // refusal, such as "--yes", "-x", the values given for them are not checked.
    if (c.info != Info::kNone || !c.refusal.empty()) continue;
    EXPECT_EQ(a.yes, c.yes) << shown;
    EXPECT_EQ(a.dry_run, c.dry_run) << shown;
    EXPECT_EQ(a.job, c.job) << shown;
  }
}

}  // namespace
}  // namespace dz
