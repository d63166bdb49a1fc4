/*
 * Drives the limit editor from scripted keystrokes against a station directory and checks two
 * things after a run: the text on screen and the bytes left on disk. The keys pick areas by
 * number, give each a limit, then answer the question that allows the update. Most tests compare
 * Squish.Cfg with a copy taken in SetUp, either whole or with chosen area lines swapped through
 * replaced(). The later tests disturb the update itself: a file edited midway, a read-only or
 * missing file, a lock held elsewhere, and a fault injected at one file system call after another.
 */
#include "areas/limit_editor.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/posix_file_system.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::FsStep;
using test::StationFixture;

// Row markers in the transcript: kDark opens a "Searching" row and the rewritten line, kLight the
// matched line as it was.
const std::string kDark = "\xE2\x96\x93";
const std::string kLight = "\xE2\x96\x91";
// These must equal the area lines of the fixture's Squish.Cfg byte for byte, since replaced()
// looks them up there. In the prompts they are areas 1, 2 and 3; the fixture defines four in all.
const char* const kFidonews = "EchoArea  FIDONEWS       C:\\MAIL\\Msg\\FIDONEWS  -$m200    2:250/0";
const char* const kNetDev = "EchoArea  NET_DEV        C:\\MAIL\\Msg\\NET_DEV   -$m200    2:250/0";
const char* const kLocal = "EchoArea  LOCAL.CHAT     C:\\MAIL\\Msg\\LOCAL_CH  -$m100    2:250/0";
// What makes the new limits reach the bases: the next toss, or SQSet for a
// limit of 0. Two lines that fit the screen.
const char* const kSqSet =
    "\nThe tosser gives each base its new limit at the next toss into its area;"
    "\nan area set to no limit keeps the old one until SQSet <base> 0 clears it.";
const char* const kCannotAccess =
    "\nCannot access configuration file aborting process .. Press ENTER ";

// Changes the first occurrence only. If the text is absent, the test is marked failed but goes on
// with the text unchanged, so a stale constant shows up by name.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The transcript from the first area-number prompt on.
std::string after_listing(const StationFixture& st) {
  const std::string& t = st.transcript();
  const std::size_t at = t.find("Area number to change");
  // When no prompt was shown, the whole transcript comes back, so a failed comparison prints what
  // the run did instead.
  return at == std::string::npos ? t : t.substr(at);
}

// The rows "Searching" leaves in a transcript: each CR ends the row before.
std::string searching(const std::string& path, int lines) {
  // Rows are joined without a newline after the last, because "Matched!" follows on that same row.
  std::string s;
  for (int i = 0; i < lines; ++i)
    s += (i > 0 ? "\n" : "") + kDark + " Searching " + path + "            ";
  return s;
}

class LimitEditor : public ::testing::Test {
 protected:
  void SetUp() override { squish = st.read("Squish.Cfg"); }
  // Holds only while the file on disk is the one read in SetUp; a test that writes its own
  // Squish.Cfg must put the old text back first. The missing squish.wrk shows that the run stopped
  // before making its work copy.
  void expect_unchanged() {
    EXPECT_EQ(st.read("Squish.Cfg"), squish);
    EXPECT_FALSE(st.exists("squish.wrk"));
  }

  StationFixture st;
  std::string squish;
};

TEST_F(LimitEditor, SetsTheChosenLimitsAndReportsThePass) {
  // Areas 3 and 1, typed out of order; 0 leaves FIDONEWS unbounded.
  EXPECT_EQ(st.run(" 3\r50\r1\r0\r\ry ", {"-s"}), 0);
  // Blanks take the place of the digits, so the line keeps its length and the address behind stays
  // in its column: "-$m200" and "-$m   " are both six characters.
  std::string fidonews = replaced(kFidonews, "-$m200", "-$m   ");
  std::string local = replaced(kLocal, "-$m100", "-$m50 ");
  // Both areas are handled in one pass in file order, not in typing order. FIDONEWS matches on row
  // 26 and LOCAL.CHAT two rows later; the count still reaches 31, so the last three lines are
  // counted without a "Searching" row.
  EXPECT_EQ(after_listing(st),
            "Area number to change (maximum message limit) - 3\n"
            "Maximum allowable number of messages for this area - 50\n\n"
            "Area number to change (maximum message limit) - 1\n"
            "Maximum allowable number of messages for this area - 0\n\n"
            "Area number to change (maximum message limit) - \n"
            "\nEnd of input - Total areas defined for change = 2\n"
            "\nUpdate your SQUISH.CFG? y/n y\n"
            "Sorted list:\n" +
                searching("C:\\MAIL\\Msg\\FIDONEWS", 26) + "Matched!\n" + kLight + " " + kFidonews +
                "\n" + kDark + " " + fidonews + "\n" + searching("C:\\MAIL\\Msg\\LOCAL_CH", 2) +
                "Matched!\n" + kLight + " " + kLocal + "\n" + kDark + " " + local + "\n" +
                "\n31 lines scanned .. 2 matches found .. 2 Areas searched out of 2.." + kSqSet +
                "\nPress ENTER to continue ");
  EXPECT_EQ(st.read("Squish.Cfg"), replaced(replaced(squish, kFidonews, fidonews), kLocal, local));
  // The work copy holds the file as it was before the update.
  EXPECT_EQ(st.read("squish.wrk"), squish);
  EXPECT_FALSE(st.exists("squish.bak"));
}

TEST_F(LimitEditor, RefusedAnswersAskAgainAndInputEndsAfterAsManyEntriesAsAreas) {
  // Area answers may have 9 characters and limits 4, and length is checked before range: 12345 is
  // too long, while -1 fits and fails the range. A refused limit asks for the limit again, not for
  // the area. The empty limit for area 1 counts as an entry, so 4, 1, 2 and 3 use up the four
  // areas and the next key, n, already answers the question.
  EXPECT_EQ(st.run(" abc\r0\r5\r1234567890\r-2\r4\r12345\r-1\r1000\r1\r\r2\r7\r3\r8\rn", {"-s"}),
            0);
  EXPECT_EQ(after_listing(st),
            "Area number to change (maximum message limit) - abc\n"
            "Number out of range ..  1 - 4 only!\n"
            "Area number to change (maximum message limit) - 0\n"
            "Number out of range ..  1 - 4 only!\n"
            "Area number to change (maximum message limit) - 5\n"
            "Number out of range ..  1 - 4 only!\n"
            "Area number to change (maximum message limit) - 1234567890\n"
            "Too long ..  9 characters at most!\n"
            "Area number to change (maximum message limit) - -2\n"
            "Number out of range ..  1 - 4 only!\n"
            "Area number to change (maximum message limit) - 4\n"
            "Maximum allowable number of messages for this area - 12345\n"
            "Too long ..  4 characters at most!\n"
            "Maximum allowable number of messages for this area - -1\n"
            "Number out of range ..  0 - 9999 only!\n"
            "Maximum allowable number of messages for this area - 1000\n\n"
            "Area number to change (maximum message limit) - 1\n"
            "Maximum allowable number of messages for this area - \n\n"
            "Area number to change (maximum message limit) - 2\n"
            "Maximum allowable number of messages for this area - 7\n\n"
            "Area number to change (maximum message limit) - 3\n"
            "Maximum allowable number of messages for this area - 8\n\n"
            "\nEnd of input - Total areas defined for change = 4\n"
            "\nUpdate your SQUISH.CFG? y/n n");
  // One beep for each refusal: five area numbers and two limits.
  EXPECT_EQ(st.beeps(), 7);
  expect_unchanged();
}

TEST_F(LimitEditor, EmptyFirstAnswerEndsWithoutTheQuestion) {
  // The y left in the keys must not pass for consent: with no area chosen, the question is not
  // asked.
  EXPECT_EQ(st.run(" \ry", {"-s"}), 0);
  EXPECT_EQ(after_listing(st),
            "Area number to change (maximum message limit) - \n"
            "\nEnd of input - Total areas defined for change = 0\n");
  expect_unchanged();
}

TEST_F(LimitEditor, EndOfInputOrCtrlCAtTheQuestionChangesNothing) {
  // The first script runs out at the question, the second sends Ctrl-C there.
  for (const char* keys : {" 1\r5\r\r", " 1\r5\r\r\x03"}) {
    EXPECT_EQ(st.run(keys, {"-s"}), 0);
    expect_unchanged();
  }
}

TEST_F(LimitEditor, RepeatedAreaIsChangedOnceWithItsLastLimit) {
  // Three entries make two areas: 10 for area 2 is overwritten by 30.
  EXPECT_EQ(st.run(" 2\r10\r1\r20\r2\r30\r\ry ", {"-s"}), 0);
  EXPECT_NE(after_listing(st).find("\nEnd of input - Total areas defined for change = 2\n"),
            std::string::npos);
  EXPECT_NE(after_listing(st).find(" 2 matches found .. 2 Areas searched out of 2.."),
            std::string::npos);
  // Both lines contain "-$m200", and replaced() takes the first hit, so each limit is edited in
  // its own line constant before that whole line is swapped into the file.
  EXPECT_EQ(st.read("Squish.Cfg"),
            replaced(replaced(squish, kFidonews, replaced(kFidonews, "-$m200", "-$m20 ")), kNetDev,
                     replaced(kNetDev, "-$m200", "-$m30 ")));
}

TEST_F(LimitEditor, FortyLinesOneAreaInTheSingular) {
  std::string text;
  for (int i = 0; i < 39; ++i) text += "; comment\r\n";
  text += "EchoArea ONLY C:\\MAIL\\Msg\\ONLY -$\r\n";
  st.write("Squish.Cfg", text);
  // No empty answer is needed, as one entry uses up the single area.
  EXPECT_EQ(st.run(" 1\r200\ry ", {"-s"}), 0);
  EXPECT_NE(after_listing(st).find("\nEnd of input - Total areas defined for change = 1\n"
                                   "\nUpdate your SQUISH.CFG? y/n y\n" +
                                   kDark + " Searching"),
            std::string::npos)
      << "input ends after the one area; no sorted list for one area";
  EXPECT_NE(after_listing(st).find("\n40 lines scanned .. 1 match found .. 1 Area searched out "
                                   "of 1.." +
                                   std::string(kSqSet)),
            std::string::npos)
      << after_listing(st);
  // The new field and its padding go in front of the CR LF, which stays intact.
  EXPECT_EQ(st.read("Squish.Cfg"), replaced(text, "-$\r\n", "-$m200  \r\n"));
}

TEST_F(LimitEditor, NothingToChangeLeavesTheFileAndMakesNoWorkCopy) {
  // FIDONEWS already has 200, so the area matches but its line needs no edit.
  EXPECT_EQ(st.run(" 1\r200\r\ry ", {"-s"}), 0);
  EXPECT_NE(after_listing(st).find("1 match found .. 1 Area searched out of 1..\n"
                                   "Squish.Cfg is unchanged: no limit option needed a change\n"
                                   "\nPress ENTER to continue "),
            std::string::npos)
      << after_listing(st);
  expect_unchanged();
}

TEST_F(LimitEditor, AreaGoneSinceTheListing) {
  // Another tool rewrites Squish.Cfg between the listing and the update.
  const std::string edited = replaced(squish, kNetDev, "; NET_DEV moved away");
  int reads = 0;
  st.fs.on_call = [&](FsStep step, const std::string& path) {
    // The listing is the first read and the update the second, so the edit lands between them. The
    // counter stands last in the condition so that reads of other files don't advance it.
    if (step == FsStep::kReadFile && path.find("Squish.Cfg") != std::string::npos && ++reads == 2) {
      st.write("Squish.Cfg", edited);
    }
  };
  EXPECT_EQ(st.run(" 2\r5\r\ry ", {"-s"}), 0);
  // Area 2 was chosen as NET_DEV. With that line gone, LOCAL.CHAT would be second, yet nothing
  // matches: the choice sticks to the area, not to its number.
  EXPECT_NE(after_listing(st).find("\n31 lines scanned .. 0 matches found .. 0 Areas searched out "
                                   "of 1..\nSquish.Cfg is unchanged"),
            std::string::npos)
      << after_listing(st);
  EXPECT_EQ(st.read("Squish.Cfg"), edited);
  EXPECT_FALSE(st.exists("squish.wrk"));
}

TEST_F(LimitEditor, SquishCfgThatCannotBeRewrittenOrIsMissing) {
  // Lines that end in CR alone: the update step leaves the file as it is.
  const std::string cr_only = "EchoArea A C:\\MAIL\\Msg\\A -$m5\rEchoArea B C:\\MAIL\\Msg\\B\r";
  st.write("Squish.Cfg", cr_only);
  // A CR alone does not split lines, so this text counts as one area and input ends after one
  // entry, without an empty answer.
  EXPECT_EQ(st.run(" 1\r9\ry ", {"-s"}), 0);
  EXPECT_NE(after_listing(st).find("y/n y\nSquish.Cfg is unchanged: its lines end in CR alone"),
            std::string::npos)
      << after_listing(st);
  EXPECT_TRUE(st.transcript().ends_with(kCannotAccess)) << st.transcript();
  EXPECT_EQ(st.transcript().find("Searching"), std::string::npos);
  EXPECT_EQ(st.read("Squish.Cfg"), cr_only);

  // Restores the text from SetUp, which expect_unchanged() below compares against.
  st.write("Squish.Cfg", squish);
  ASSERT_EQ(::chmod((st.dir() + "/Squish.Cfg").c_str(), 0444), 0);
  EXPECT_EQ(st.run(" 1\r9\r\ry ", {"-s"}), 0);
  EXPECT_NE(
      after_listing(st).find("y/n y\nSquish.Cfg is write-protected\n" + std::string(kCannotAccess)),
      std::string::npos)
      << after_listing(st);
  expect_unchanged();

  // Removing the file works despite mode 0444, since that depends on write permission for the
  // directory.
  std::remove((st.dir() + "/Squish.Cfg").c_str());
  EXPECT_EQ(st.run(" 1\r", {"-s"}), 0);
  EXPECT_NE(st.transcript().find("\nAccess Failure!\n"), std::string::npos);
  EXPECT_TRUE(st.transcript().ends_with(
      "      Static limit\n\n\nEnd of input - Total areas defined for change = 0\n"))
      << "no area to choose, so no prompt";
}

TEST_F(LimitEditor, AnotherRunHoldingTheStationChangesNothing) {
  PosixFileSystem fs;
  std::unique_ptr<DirLock> other;
  std::string error;
  // The lock is held by "other" until the test returns, so it covers the whole run. Listing and
  // prompts still work under it; the refusal comes after the y.
  ASSERT_EQ(fs.lock_dir(st.dir(), &other, &error), LockResult::kLocked);
  EXPECT_EQ(st.run(" 1\r75\r\ry ", {"-s"}), 0);
  EXPECT_NE(after_listing(st).find("y/n y\nThe station's files are being updated by another run "
                                   "of DEZAZIV; nothing was changed."),
            std::string::npos)
      << after_listing(st);
  expect_unchanged();
}

// A fault at any step of the rewrite leaves Squish.Cfg the old file or the
// whole new one, and the report says which; squish.wrk, when written, is the
// old file.
TEST_F(LimitEditor, FaultAtEveryStepOfTheRewrite) {
  const char* const keys = " 1\r75\r\ry ";
  // A run without faults supplies the expected new file and how often each step is called, which
  // sets the range of the loop below.
  StationFixture clean;
  ASSERT_EQ(clean.run(keys, {"-s"}), 0);
  const std::string new_squish = clean.read("Squish.Cfg");
  ASSERT_NE(new_squish, squish);

  for (FsStep step : {FsStep::kCreateTemp, FsStep::kWrite, FsStep::kSync, FsStep::kClose,
                      FsStep::kCopyMode, FsStep::kRename, FsStep::kSyncDir, FsStep::kReadFile}) {
    // Without this check, a step that is not called would give an empty loop and pass unnoticed.
    ASSERT_GT(clean.fs.calls(step), 0) << step_name(step);
    for (int nth = 1; nth <= clean.fs.calls(step); ++nth) {
      SCOPED_TRACE(std::string(step_name(step)) + " " + std::to_string(nth));
      // A fresh station for each fault, so that nothing from the previous round carries over.
      StationFixture f;
      f.fs.fail_at(step, nth, ENOSPC);
      EXPECT_EQ(f.run(keys, {"-s"}), 0);
      // Early faults (Zut.Cfg, the listing) end the run before the update.
      const bool changed = f.transcript().find(kSqSet) != std::string::npos;
      const bool refused = f.transcript().find(kCannotAccess) != std::string::npos;
      EXPECT_FALSE(changed && refused) << f.transcript();
      // Ties the report to the disk: new bytes if success was reported, otherwise the old ones,
      // also when the run ended before the update and neither text appears.
      EXPECT_EQ(f.read("Squish.Cfg"), changed ? new_squish : squish) << f.transcript();
      if (f.exists("squish.wrk")) {
        EXPECT_EQ(f.read("squish.wrk"), squish);
      }
      // rfind with position 0 tests for a prefix: no file whose name starts with ".dezaziv" may be
      // left behind.
      for (const std::string& n : f.names()) EXPECT_NE(n.rfind(".dezaziv", 0), 0u) << n;
    }
  }
}

}  // namespace
}  // namespace dz
