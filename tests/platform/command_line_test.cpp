/*
 * Pins how a shell line from the settings becomes an argument list, and how a batch text is made
 * fit for sh. The expected lists of the two command builders start with the same blank-separated
 * words that the splitter test expects, followed by the file to run and its arguments. The last
 * test covers the text conversion, where no value means the text can run unchanged.
 */
#include "platform/command_line.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLineTest, ShellWordsSplitOnBlanksOnly) {
  EXPECT_EQ(shell_words(std::nullopt), Words{});
  EXPECT_EQ(shell_words(" \t "), Words{});
  EXPECT_EQ(shell_words("dosemu"), Words{"dosemu"});
  EXPECT_EQ(shell_words("  dosemu\t-dumb  -E "), (Words{"dosemu", "-dumb", "-E"}));
  // Quotes, $ and ; get no shell meaning: 'a b' falls apart into 'a and b' with its quotes kept.
  EXPECT_EQ(shell_words("sh -c 'a b' \"$X\";|"), (Words{"sh", "-c", "'a", "b'", "\"$X\";|"}));
}

TEST(CommandLineTest, BatchGoesLastAfterTheShell) {
  EXPECT_EQ(batch_command(std::nullopt, "/st/zuttimer.bat"),
            (Words{"/bin/sh", "/st/zuttimer.bat"}));
  // An empty shell line counts as none, so /bin/sh takes its place.
  EXPECT_EQ(batch_command("", "/st/z.bat"), (Words{"/bin/sh", "/st/z.bat"}));
  // The path is added after the splitting, so its blank does not cut it in two.
  EXPECT_EQ(batch_command("dosemu -dumb", "/st/my file.bat"),
            (Words{"dosemu", "-dumb", "/st/my file.bat"}));
}

TEST(CommandLineTest, ProgramThroughShellOrWithItsArgumentZero) {
  // Without a shell the list starts with the name as argument zero and leaves the path out; with
  // one, the path replaces the name.
  EXPECT_EQ(program_command(std::nullopt, "/st/DAZUV.COM", "DAZUV", {"#3"}),
            (Words{"DAZUV", "#3"}));
  EXPECT_EQ(program_command("dosemu -dumb", "/st/DAZUV.COM", "DAZUV", {"#3", "x"}),
            (Words{"dosemu", "-dumb", "/st/DAZUV.COM", "#3", "x"}));
}

}  // namespace
}  // namespace dz

namespace dz {
namespace {

TEST(ShTextOfDosBatch, DropsTheCrsOfADosBatchOnly) {
  struct Case {
    const char* text;
    std::optional<std::string> sh;
  } cases[] = {
      {"binkd -p -P 2:250/1 /etc/binkd/binkd.cfg\r\nexit 0\r\n",
       "binkd -p -P 2:250/1 /etc/binkd/binkd.cfg\nexit 0\n"},
      {"echo a\r\necho b", "echo a\necho b"},     // a last line without its end
      {"echo a\r\n\x1a\r\ngarbage", "echo a\n"},  // DOS ends the text at Ctrl-Z
      {"echo 'a\rb'\r\n", "echo 'a\rb'\n"},       // a CR inside a line stays
      {"echo a\necho b\n", std::nullopt},         // LF form runs as it is
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(sh_text_of_dos_batch(c.text), c.sh) << c.text;
}

}  // namespace
}  // namespace dz
