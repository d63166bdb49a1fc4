/*
 * Checks the two long switches, which are answered with a text before the letter scan of
 * parse_switch gets a say. An empty result from info_switch_text means that the argument is left
 * to that scan, so near misses such as --HELP must come back empty and still choose a job by their
 * letters.
 */
#include "shell/info_switches.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/job_table.hpp"
#include "shell/usage_screen.hpp"

namespace dz {
namespace {

TEST(InfoSwitches, OnlyTheWholeFirstArgumentCounts) {
  struct Case {
    std::vector<std::string> args;
    bool answered;
  } cases[] = {
      {{"--help"}, true},        {{"--version"}, true},
      {{"--help", "-l"}, true},  {{}, false},
      {{"-help"}, false},        {{"--HELP"}, false},
      {{"--versions"}, false},   {{"--vers"}, false},
      {{"-l", "--help"}, false}, {{"--help=x"}, false},
      {{" --help"}, false},      {{"/help"}, false},
  };
  for (const Case& c : cases) {
    // front() on an empty list is undefined, so the case without arguments gets a label of its
    // own.
    const std::string line = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(info_switch_text(c.args, "9.8.7").has_value(), c.answered) << line;
  }
}

// Every other first argument still reaches the letter scan as before.
TEST(InfoSwitches, DocumentedSwitchesKeepTheirJobs) {
  EXPECT_EQ(parse_switch({"-help"}), Job::kList);         // its "l"
  EXPECT_EQ(parse_switch({"--HELP"}), Job::kList);        // folded to lower case first
  EXPECT_EQ(parse_switch({"--versions"}), Job::kLimits);  // its "s"
}

TEST(InfoSwitches, VersionIsNameAndVersionOnOneLine) {
  EXPECT_EQ(info_switch_text({"--version"}, "9.8.7"), "dezaziv 9.8.7\n");
}

TEST(InfoSwitches, HelpIsTheUsageTextWithoutItsKeyPrompt) {
  const std::string help = *info_switch_text({"--help"}, "9.8.7");
  std::string usage = kUsageText;
  // If the prompt's wording changes, find gives npos and erase throws, so the test fails here.
  usage.erase(usage.find("Press ENTER"));
  // The last character before the prompt is left out, as the help text may go on differently from
  // there.
  EXPECT_EQ(help.substr(0, usage.size() - 1), usage.substr(0, usage.size() - 1));
  EXPECT_EQ(help.find("Press ENTER"), std::string::npos);
  EXPECT_NE(help.find("dezaziv --version"), std::string::npos);
  EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace dz
