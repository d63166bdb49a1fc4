/*
 * Runs the station program with -t and checks the steps before the poll timer starts: showing a
 * saved list, accepting, killing or replacing it, typing times, and saving them. The chosen list
 * goes to the timer, so many tests read the timer's box afterwards to see which list is in use.
 * The scripted input simply ends, and that ends the run, in the dialog as well as in the timer.
 */
#include "poll/poll_schedule.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::FsStep;

// 1'800'000'000 is Fri Jan 15 08:00:00 2027 on the fake clock.
const std::string kTitle =
    "* ZutTimer v1.07 - Automatic Poll Mechanism FidoNet station tools *  08:00:00";

// Offers a run on a given terminal, for tests that look at the screen, and one on plain keys, for
// tests that need just the transcript and the files.
class PollSchedule : public ::testing::Test {
 protected:
  int run(ScriptedTerminal& term) { return st.run(term, {"-t"}); }
  int run(std::string_view keys) { return st.run(keys, {"-t"}); }
  bool said(const std::string& text) const {
    return st.transcript().find(text) != std::string::npos;
  }
  // The time shown in the first entry row of the timer's box.
  static std::string first_timer_entry(const Screen& screen) {
    // The entries of the timer's box start at row 4. The label has 11 characters, and the five
    // after it are the time; an empty result means that the timer was not reached.
    const std::string row = screen.row_text(4);
    const std::size_t at = row.find("Poll at :  ");
    return at == std::string::npos ? "" : row.substr(at + 11, 5);
  }

  test::StationFixture st;
};

// The list's box is 9 columns wide and 20 blanks follow, so the choices start at column 30. Lines
// of the list and of the choices share rows, and a longer list must not shift the right side.
TEST_F(PollSchedule, TheSavedListIsShownBesideTheChoices) {
  st.write("zuttimer.lst", "03:00\r\n10:30\r\n");
  ScriptedTerminal term;
  EXPECT_EQ(run(term), 0);  // input ends at the choice
  const Screen& s = term.screen();
  const std::string gap = "                    ";  // to column 30
  const std::vector<std::string> want = {
      kTitle,
      "",
      "Zut Timer" + gap + "[A]ccept",
      "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF" + gap + "[K]ill",
      "\xB3 03:00 \xB3" + gap + "[S]ession",
      "\xB3 10:30 \xB3",
      "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9" + gap + "Choose A,K or S",
      "",
      "",
      std::string(29, ' ') + "<A>     Use this schedule.",
      std::string(29, ' ') + "[ENTER] Use this schedule.",
  };
  // Screen rows count from 1 and the vector from 0. Row text comes without trailing blanks, so the
  // expected strings have none.
  for (std::size_t r = 0; r < want.size(); ++r) EXPECT_EQ(s.row_text(int(r) + 1), want[r]) << r + 1;
  EXPECT_EQ(s.row_text(22), std::string(29, ' ') + "text editor, just keep the hh:mm format");
  EXPECT_EQ(s.row_text(24), "");
  // "Choose A,K or S" fills columns 30 to 44, and after one blank the cursor waits at 46.
  EXPECT_EQ(s.cursor_col(), 46);
  EXPECT_EQ(s.cursor_row(), 7);
  for (int col : {1, 40, 80}) EXPECT_EQ(s.at(col, 12).attr, 0x70) << "black on grey";
}

// The title takes 77 columns with 1.07 and 78 with 1.07a. It must not wrap at column 80, which
// would push the list and the choices down a row; the empty row 2 shows that it did not.
TEST_F(PollSchedule, ATitleWithAFiveCharacterVersionFitsItsRow) {
  std::string cfg = st.read("Zut.Cfg");
  cfg.replace(cfg.find("1.07|"), 5, "1.07a|");
  st.write("Zut.Cfg", cfg);
  st.write("zuttimer.lst", "03:00\r\n");
  ScriptedTerminal term;
  run(term);
  EXPECT_EQ(term.screen().row_text(1),
            "* ZutTimer v1.07a - Automatic Poll Mechanism FidoNet station tools *  08:00:00");
  EXPECT_EQ(term.screen().row_text(2), "");
  EXPECT_EQ(term.screen().row_text(3), "Zut Timer" + std::string(20, ' ') + "[A]ccept");
}

TEST_F(PollSchedule, TwentyOneLinesFillTheBoxToRow25AndTheRestIsNamed) {
  std::string text;
  // Makes 10:10 to 10:30. The entries start at row 5, so the twentieth, 10:29, is on row 24 and
  // the bottom edge on row 25; 10:30 is left out and the note tells the operator so.
  for (int i = 0; i < 21; ++i) text += "10:" + std::to_string(10 + i) + "\r\n";
  st.write("zuttimer.lst", text);
  ScriptedTerminal term;
  run(term);
  EXPECT_EQ(term.screen().row_text(24),
            "\xB3 10:29 \xB3" + std::string(20, ' ') + "Only the first 20 lines are used.");
  EXPECT_EQ(term.screen().row_text(25), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
}

// Accepting must not rewrite the file: the blank line and the missing last line end stay as they
// were. The blank line still takes a place as entry 2, so 10:30 keeps number 3. The x is refused
// with a beep before the A is taken.
TEST_F(PollSchedule, AcceptKeepsTheSavedList) {
  for (const char* keys : {"A", "a", "\r", "xA"}) {
    SCOPED_TRACE(keys);
    st.write("zuttimer.lst", "03:00\r\n\r\n10:30");  // a blank line, no last line end
    ScriptedTerminal term(keys);
    EXPECT_EQ(run(term), 0);
    EXPECT_EQ(st.read("zuttimer.lst"), "03:00\r\n\r\n10:30");
    EXPECT_EQ(first_timer_entry(term.screen()), "03:00");
    EXPECT_EQ(term.screen().row_text(5), "\xB3 # 2 Poll at :   \xB3");
    EXPECT_EQ(term.screen().row_text(6), "\xB3 # 3 Poll at :  10:30 \xB3");
    EXPECT_EQ(term.beeps(), keys[0] == 'x' ? 1 : 0);
  }
}

// K drops the saved list, two times are typed, an empty Enter ends the dialog and S saves. The old
// file has an upper case name and the new one a lower case name, so the directory is listed to
// show that one list remains and no temporary file.
TEST_F(PollSchedule, KillBuildsANewListToSave) {
  st.write("ZUTTIMER.LST", "03:00\r\n");
  ScriptedTerminal term("K04:00\r05:15\r\rS");
  EXPECT_EQ(run(term), 0);
  EXPECT_EQ(st.names(), (std::vector<std::string>{"MAIL.BAT", "Msg", "Msged.Cfg", "Squish.Cfg",
                                                  "Zut.Cfg", "zuttimer.bat", "zuttimer.lst"}));
  EXPECT_EQ(st.read("zuttimer.lst"), "04:00\r\n05:15\r\n");
  EXPECT_TRUE(said("[2]  Enter HH:MM (24 hour time) > 05:15\n[3]  Enter HH:MM"));
  EXPECT_TRUE(
      said("[S]ave this list  [ENTER] = nosave  Choose S or ENTER Saving ZutTimer list..  "));
  EXPECT_EQ(first_timer_entry(term.screen()), "04:00");
}

// Deleting a file depends on its directory's permissions, so the system would let this one go. The
// program has to respect the file's own missing write permission, both when killing the list and
// when saving over it.
TEST_F(PollSchedule, KillLeavesAWriteProtectedListAndSaysSo) {
  st.write("ZUTTIMER.LST", "03:00\r\n");
  std::filesystem::permissions(st.dir() + "/ZUTTIMER.LST", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read);
  // The x after K and the one after S answer the two messages that wait for a key.
  ScriptedTerminal term("Kx04:00\r\rSx");
  EXPECT_EQ(run(term), 0);
  EXPECT_TRUE(said("\nZUTTIMER.LST is write-protected; it is left as it is - press ENTER "));
  EXPECT_EQ(st.read("ZUTTIMER.LST"), "03:00\r\n");
  EXPECT_TRUE(said("Can't save list - press ENTER "));
  EXPECT_EQ(first_timer_entry(term.screen()), "04:00");  // the typed list runs all the same
}

// With S at the choice the typed times hold for this run, so the question about saving must not
// come up.
TEST_F(PollSchedule, AOneTimeListLeavesTheSavedOneAlone) {
  st.write("zuttimer.lst", "03:00\r\n");
  ScriptedTerminal term("S04:00\r\r");
  EXPECT_EQ(run(term), 0);
  EXPECT_EQ(st.read("zuttimer.lst"), "03:00\r\n");
  EXPECT_FALSE(said("[S]ave this list"));
  EXPECT_EQ(first_timer_entry(term.screen()), "04:00");
}

// With no list, or an empty one, there is nothing to choose from, and the run goes straight to
// typing times. A key other than S at the save question means no, and the timer starts either way.
TEST_F(PollSchedule, WithoutASavedListTheDialogComesFirst) {
  struct Case {
    const char* list;  // nullptr: no file
    const char* keys;
    const char* saved;  // nullptr: no file afterwards
  } cases[] = {
      {nullptr, "09:30\r\rS", "09:30\r\n"},
      {nullptr, "09:30\r\r\r", nullptr},  // Enter: not saved
      {nullptr, "09:30\r\rx", nullptr},
      {"", "09:30\r\r\r", nullptr},  // an empty list is none, and goes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    if (c.list) st.write("zuttimer.lst", c.list);
    EXPECT_EQ(run(c.keys), 0);
    EXPECT_FALSE(said("Zut Timer\n"));
    EXPECT_TRUE(said(kTitle + " \n\n" + kTitle +
                     " \nEnter up to 20 times to poll your host. Use 24 hr format (hh:mm)\n"
                     "Entry examples: 2pm = 14:00 .. 10:30pm = 22:30 .. 8:25am = 08:25\n\n"
                     "[1]  Enter HH:MM (24 hour time) > 09:30\n"));
    EXPECT_EQ(st.exists("zuttimer.lst"), c.saved != nullptr);
    if (c.saved) {
      EXPECT_EQ(st.read("zuttimer.lst"), c.saved);
    }
    // Removed so that the next case starts without a list again.
    if (st.exists("zuttimer.lst")) st.fs.remove(st.dir() + "/zuttimer.lst");
  }
}

// K has already removed the list when the dialog opens, so giving no times leaves none; S has not
// touched it. The timer must not start with an empty schedule, hence no batch.
TEST_F(PollSchedule, NoTimesEndTheRun) {
  struct Case {
    const char* keys;
    bool list_stays;
  } cases[] = {{"S\r", true}, {"K\r", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    st.write("zuttimer.lst", "03:00\r\n");
    EXPECT_EQ(run(std::string(c.keys) + "x"), 0);
    EXPECT_TRUE(said("> \n\nNo times defined .. press ENTER to continue \n\n"));
    EXPECT_EQ(st.exists("zuttimer.lst"), c.list_stays);
    EXPECT_TRUE(st.host.batches.empty());
  }
}

// The message takes the row of the prompt, row 5, and after a key the same prompt with the same
// number returns there. A bad entry thus uses up neither a row nor one of the twenty places.
TEST_F(PollSchedule, ABadTimeIsRefusedOnItsOwnLine) {
  for (const char* bad : {"9:30", "24:00", "23:60", "12.30", "1230", " 9:30"}) {
    SCOPED_TRACE(bad);
    ScriptedTerminal term(std::string(bad) + "\r");
    EXPECT_EQ(run(term), 0);  // input ends at the key of the message
    EXPECT_EQ(term.screen().row_text(5),
              "BOGUS ENTRY! - CORRECT EXAMPLE = 09:30 - press ENTER to continue");
    EXPECT_EQ(term.screen().row_text(6), "");
    EXPECT_EQ(term.beeps(), 1);

    // Here the x answers the message, so the screen shows the state after it.
    ScriptedTerminal again(std::string(bad) + "\rx");
    run(again);
    EXPECT_EQ(again.screen().row_text(5), "[1]  Enter HH:MM (24 hour time) >");
    EXPECT_EQ(again.screen().cursor_row(), 5);
  }
}

// The cut comes before the check, so 12:30pm is stored as 12:30 and means half past noon.
TEST_F(PollSchedule, TimesAreCutToFiveCharacters) {
  EXPECT_EQ(run("00:00\r12:30pm\r23:59:59\r\rS"), 0);
  EXPECT_EQ(st.read("zuttimer.lst"), "00:00\r\n12:30\r\n23:59\r\n");
}

// No empty Enter is needed after the twentieth time: the S that follows already answers the save
// question. From 10 on, the number takes the blank after the bracket, which keeps the prompts in
// line.
TEST_F(PollSchedule, TheTwentiethTimeEndsTheDialog) {
  std::string keys;
  for (int i = 0; i < 20; ++i) keys += "10:" + std::to_string(10 + i) + "\r";
  EXPECT_EQ(run(keys + "S"), 0);
  EXPECT_TRUE(
      said("[9]  Enter HH:MM (24 hour time) > 10:18\n"
           "[10] Enter HH:MM (24 hour time) > 10:19\n"));
  EXPECT_TRUE(said("[20] Enter HH:MM (24 hour time) > 10:29\n[S]ave this list"));
  EXPECT_EQ(st.beeps(), 1);  // at the twentieth prompt
  std::string saved;
  for (int i = 0; i < 20; ++i) saved += "10:" + std::to_string(10 + i) + "\r\n";
  EXPECT_EQ(st.read("zuttimer.lst"), saved);
}

TEST_F(PollSchedule, AListThatCannotBeSavedIsUsedAllTheSame) {
  // Saving goes through a temporary file, so a failure to make one must leave no partial list
  // behind.
  st.fs.fail_at(FsStep::kCreateTemp, 1, EACCES);
  ScriptedTerminal term("09:30\r\rSx");
  EXPECT_EQ(run(term), 0);
  EXPECT_TRUE(said("Saving ZutTimer list..  Can't save list - press ENTER "));
  EXPECT_TRUE(said("Permission denied"));
  EXPECT_EQ(term.beeps(), 1);
  EXPECT_FALSE(st.exists("zuttimer.lst"));
  EXPECT_EQ(first_timer_entry(term.screen()), "09:30");
}

}  // namespace
}  // namespace dz
