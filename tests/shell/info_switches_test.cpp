/*
 * Checks which command lines get an immediate answer, made of a text, an output stream and an exit
 * code, and which get none. Arguments are parsed first and the result is then asked for its
 * answer, with no station set up.
 */
#include "shell/info_switches.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/usage_screen.hpp"

namespace dz {
namespace {

std::optional<EarlyAnswer> answer(const std::vector<std::string>& args) {
  return early_answer(read_arguments(args), "9.8.7");
}

TEST(InfoSwitches, VersionIsNameAndVersionOnOneLine) {
  const std::optional<EarlyAnswer> version = answer({"--version"});
  ASSERT_TRUE(version);
  EXPECT_EQ(version->text, "dezaziv 9.8.7\n");
  EXPECT_FALSE(version->on_stderr);
  EXPECT_EQ(version->code, 0);
}

TEST(InfoSwitches, HelpIsTheUsageTextWithoutItsKeyPrompt) {
  const std::string help = answer({"--help"})->text;
  std::string usage = kUsageText;
  // Without the prompt in the usage text, find gives npos and erase throws std::out_of_range, so
  // the test fails here.
  usage.erase(usage.find("Press ENTER"));
  // The last character before the prompt is not compared; the help only has to end in a newline.
  EXPECT_EQ(help.substr(0, usage.size() - 1), usage.substr(0, usage.size() - 1));
  EXPECT_EQ(help.find("Press ENTER"), std::string::npos);
  for (const char* option : {"dezaziv --yes", "dezaziv --dry-run", "dezaziv --version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.back(), '\n');
}

TEST(InfoSwitches, ARefusedLineGoesToStandardErrorWithCodeTwo) {
  const std::optional<EarlyAnswer> refused = answer({"--verbose"});
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->on_stderr);
  EXPECT_EQ(refused->code, 2);
  EXPECT_FALSE(answer({"-l"}));
  EXPECT_FALSE(answer({"--yes"}));
}

}  // namespace
}  // namespace dz
