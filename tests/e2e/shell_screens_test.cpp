// The program shell on a real terminal: the usage screen, the banner line of
// each switch, the missing Zut.Cfg message, and a terminal smaller than 80x25.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/dezaziv_run.hpp"
#include "e2e/pty_session.hpp"
#include "e2e/scratch_station.hpp"
#include "shell/dezaziv.hpp"
#include "shell/usage_screen.hpp"
#include "support/temp_dir.hpp"

namespace dz::e2e {
namespace {

// The usage text as the terminal shows it: one row per line.
std::vector<std::string> usage_rows() {
  std::vector<std::string> rows;
  std::string_view text = kUsageText;
  // Each pass takes the text up to the next line feed and drops both. What is left behind the last
  // line feed becomes the final row, so a text that ended in a line feed would give an empty row
  // at the end.
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    rows.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  rows.emplace_back(text);
  return rows;
}
const std::vector<std::string> kUsageRows = usage_rows();
const std::string kUsagePrompt = "Press ENTER to continue .. ";

// Rows 1..rows of the screen against the usage text cut to the terminal's width.
testing::AssertionResult shows_usage(const PtySession& s) {
  // Runs over the terminal's rows, not the text's: a row below the text must be blank, so
  // leftovers of an earlier screen count as a difference.
  for (int r = 1; r <= s.rows(); ++r) {
    std::string want = r <= static_cast<int>(kUsageRows.size()) ? kUsageRows[r - 1] : "";
    // Cut before trimming: the cut can fall behind a blank between two words, and row() gives a
    // row without its trailing blanks.
    want = want.substr(0, static_cast<std::size_t>(s.cols()));
    while (!want.empty() && want.back() == ' ') want.pop_back();
    if (s.row(r) != want) {
      return testing::AssertionFailure()
             << "row " << r << " is \"" << s.row(r) << "\", expected \"" << want << "\"; screen:\n"
             << s.dump();
    }
  }
  return testing::AssertionSuccess();
}

// The prompt is 27 characters long with its trailing blank, so the cursor behind it stands in
// column 28. row() drops that blank, so it is put back before the comparison.
bool at_usage_prompt(const PtySession& s) {
  return s.cursor_row() == 21 && s.cursor_col() == static_cast<int>(kUsagePrompt.size()) + 1 &&
         s.row(21) + " " == kUsagePrompt;
}

// Ends a job once it waits for the operator at its first prompt: Ctrl-C at
// any read ends the run. A job without a prompt (nullptr) ends by itself.
ExitStatus end_run(PtySession& s, const char* prompt) {
  // If the prompt does not appear, no key is sent and no exit is awaited; the caller gets a
  // default ExitStatus.
  if (prompt != nullptr) {
    if (!s.wait_for_text(prompt)) return ExitStatus{};
    // The byte that Ctrl-C types. The program reads it as a key, since in raw mode the terminal
    // makes no signal of it.
    s.send("\x03");
  }
  return s.wait_exit();
}

// Runs once in the station and once in an empty folder, because the usage screen must come up
// without a Zut.Cfg too.
TEST(UsageScreen, ListsTheJobsOnAClearedScreenAndAnyKeyEndsIt) {
  ScratchStation station;
  test::TempDir empty;
  struct Case {
    const char* arg;
    std::string dir;
  };
  // at_usage_prompt looks at row 21, which is right only while the text has 21 rows and ends with
  // the prompt.
  ASSERT_EQ(kUsageRows.size(), 21u);
  ASSERT_EQ(kUsageRows.back(), kUsagePrompt);
  for (const Case& c : {Case{"-?", station.dir()}, Case{"-h", empty.path()}}) {
    SCOPED_TRACE(std::string(c.arg) + " in " + c.dir);
    PtySession s(dezaziv_after("BEFORE", {c.arg}, c.dir, station.env()));
    ASSERT_TRUE(s.wait_until(at_usage_prompt, "the cursor behind the usage prompt"));
    // The wait above looked at row 21 and the cursor; this compares the whole screen, which also
    // shows that BEFORE is gone.
    s.eventually([&] { EXPECT_TRUE(shows_usage(s)); });
    // A letter, not the ENTER that the prompt names: any key must do.
    s.send("x");
    EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
    EXPECT_TRUE(shows_usage(s)) << "the usage text stays on the screen";
    EXPECT_TRUE(s.terminal_restored());
  }
}

TEST(UsageScreen, RunsOnATerminalSmallerThan80x25) {
  test::TempDir empty;
  PtyOptions o = dezaziv({"-?"}, empty.path());
  // The prompt belongs on row 21, below the last of these 20 rows, so at_usage_prompt cannot hold
  // here. The wait compares the visible rows instead, each cut to 60 columns.
  o.rows = 20;
  o.cols = 60;
  PtySession s(o);
  ASSERT_TRUE(s.wait_until([](const PtySession& p) { return static_cast<bool>(shows_usage(p)); },
                           "the usage text in 60 columns and 20 rows"));
  s.send("\r");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
}

// One switch and what its run shows. The name also becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct BannerCase {
  const char* arg;
  const char* name;    // the banner before " v<version>"
  const char* prompt;  // the job's first prompt; nullptr when it ends by itself
};

class BannerLine : public testing::TestWithParam<BannerCase> {};

TEST_P(BannerLine, StandsAloneOnRowOneOfAClearedScreen) {
  ScratchStation station;
  PtySession s(dezaziv_after("BEFORE", {GetParam().arg}, station.dir(), station.env()));
  const std::string banner =
      std::string(GetParam().name) + " v" + kSampleVersion + " " + kBannerNotice;
  // The whole row must match, so text before or behind the banner fails the wait.
  ASSERT_TRUE(s.wait_until([&](const PtySession& p) { return p.row(1) == banner; },
                           "the banner \"" + banner + "\" on row 1"));
  EXPECT_FALSE(s.contains("BEFORE")) << s.dump();
  EXPECT_EQ(end_run(s, GetParam().prompt), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
}

INSTANTIATE_TEST_SUITE_P(Switches, BannerLine,
                         testing::Values(BannerCase{"-l", "ZEVAVARE", "End of listing"},
                                         BannerCase{"-a", "ZIZIZAZ", "+ New Area #1"},
                                         BannerCase{"-s", "ZIVORUVA", "Press ENTER to continue"},
                                         BannerCase{"-p", "RORUVOD", "Will this be a (P)oll"},
                                         BannerCase{"-x", "ZEDUD", "#1 Area number to remove"},
                                         BannerCase{"-c", "ZUTCOLOR", nullptr}),
                         [](const testing::TestParamInfo<BannerCase>& info) {
                           return std::string(info.param.name);
                         });

// Waits for some text on row 1 of the cleared screen first: on a blank screen the check for a
// missing banner would pass without proving anything.
TEST(BannerLine, PollTimerShowsNone) {
  ScratchStation station;
  PtySession s(dezaziv_after("BEFORE", {"-t"}, station.dir(), station.env()));
  ASSERT_TRUE(
      s.wait_until([](const PtySession& p) { return !p.contains("BEFORE") && !p.row(1).empty(); },
                   "a cleared screen with the timer's first row"));
  EXPECT_FALSE(s.contains(kBannerNotice)) << s.dump();
  EXPECT_EQ(end_run(s, "Enter HH:MM (24 hour time) >"), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
}

// The folder holds no Zut.Cfg. BEFORE still on row 1 shows that the screen was not cleared; the
// run rings once and yet ends with code 0.
TEST(ZutCfgMissing, ReportedBelowTheTextAlreadyOnTheTerminal) {
  test::TempDir empty;
  PtySession s(dezaziv_after("BEFORE", {"-l"}, empty.path()));
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_EQ(s.row(1), "BEFORE") << s.dump();
  EXPECT_EQ(s.row(2), "Zut.Cfg open failed!") << s.dump();
  EXPECT_EQ(s.bells(), 1);
  EXPECT_TRUE(s.terminal_restored());
}

// A long option the program does not know is refused before anything is
// read, and --help wins wherever it stands.
TEST(LongOptions, AnUnknownOneIsRefusedWithCodeTwoAndHelpWinsAnywhere) {
  ScratchStation station;
  // Kept to show that the refused run changed nothing, although it also names a job the program
  // knows, -l.
  const std::string squish = station.read("Squish.Cfg");
  PtySession refused(dezaziv_after("BEFORE", {"-l", "--verbose"}, station.dir(), station.env()));
  EXPECT_EQ(refused.wait_exit(), ExitStatus::code(2));
  EXPECT_EQ(refused.row(2), "dezaziv: unrecognized option '--verbose'") << refused.dump();
  EXPECT_EQ(refused.row(3), "Try 'dezaziv --help' for more information.") << refused.dump();
  EXPECT_TRUE(refused.terminal_restored());
  EXPECT_EQ(station.read("Squish.Cfg"), squish);

  // Without --help, --yes would add areas and end with code 1. Here --help stands behind it and
  // must still win, hence code 0.
  PtySession help(dezaziv({"--yes", "--help"}, station.dir(), station.env()));
  EXPECT_EQ(help.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(help.contains("dezaziv --dry-run")) << help.dump();
}

}  // namespace
}  // namespace dz::e2e
