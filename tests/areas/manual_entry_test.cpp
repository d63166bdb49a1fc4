/*
 * Runs the -a job with scripted keys on a temporary station and checks what it prints and what it
 * leaves in the station's files. The fixture builds the station and takes a snapshot of its files
 * before a test body runs. A test then feeds one string of keys that answers the area prompts, the
 * update question and the final key wait in turn, so a prompt too many or too few shifts each
 * later key to the wrong question. Runs that must not update end by comparing the files with the
 * snapshot.
 */
#include "areas/manual_entry.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "area_files/update_journal.hpp"
#include "support/area_files_snapshot.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::AreaFilesSnapshot;
using test::StationFixture;

const char* const kInstructions =
    "Carefully enter the exact area name you wish to install into your setup.\n"
    "You may specify a NON-ECHO-AREA by appending an asterisk, ie MYMSGAREA*.\n"
    "A static limit is defined by appending /#, /0 = (nosize)  ie MSGARA/500.\n"
    "Press ENTER on an empty line when you are finished:\n\n";

// The line is passed with its line end, so the added text starts on a line of its own. A missing
// line is reported with EXPECT, as ASSERT cannot be used in a function that returns a value; the
// text then comes back unchanged and the caller's comparison fails too.
std::string inserted_after(const std::string& text, const std::string& line,
                           const std::string& added) {
  const std::size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  std::string out = text;
  if (at != std::string::npos) out.insert(at + line.size(), added);
  return out;
}

// The transcript from the instructions on.
std::string after_listing(const StationFixture& st) {
  const std::string& t = st.transcript();
  const std::size_t at = t.find("Carefully enter");
  // Without the instructions the whole transcript is returned, so that a failed comparison shows
  // what the job printed instead.
  return at == std::string::npos ? t : t.substr(at);
}

class ManualEntry : public ::testing::Test {
 protected:
  StationFixture st;
  // Has to be declared after st: members are initialised in order of declaration, and the snapshot
  // reads the station's files.
  AreaFilesSnapshot before{st};
};

TEST_F(ManualEntry, TypedAreasGoIntoTheThreeFiles) {
  // The empty line ends the entry, y accepts the update and the blank answers the closing key
  // wait.
  EXPECT_EQ(st.run("new.one\rAB*/10\rloc*\rnosz/0\r\ry ", {"-a"}), 0);
  EXPECT_EQ(after_listing(st), std::string(kInstructions) +
                                   "+ New Area #1 _ new.one\n"
                                   "+ New Area #2 _ AB*/10\n"
                                   "+ New Area #3 _ loc*\n"
                                   "+ New Area #4 _ nosz/0\n"
                                   "+ New Area #5 _ \n"
                                   "\nUpdate control files? y/n y\n"
                                   "default Message Base limiter = -$m200\n"
                                   "Adding Orphan areas to your Squish.Cfg - Squish.Cfg editing "
                                   "complete!\n"
                                   "Adding Orphan areas to your Msged.Cfg  - Msged.Cfg editing "
                                   "complete!\n"
                                   "Adding Orphan areas to your Mail.Bat   - Mail.Bat editing "
                                   "complete!\n"
                                   "* TimEd and Golded cfgs read Squish.Cfg for message area "
                                   "information.\n"
                                   "\nPress ENTER to continue ... ");
  EXPECT_EQ(
      st.read("Squish.Cfg"),
      inserted_after(before.squish, "C:\\MAIL\\Msg\\ZUT_SUPP  -$m50     2:250/0\r\n",
                     "EchoArea  NEW.ONE      C:\\MAIL\\Msg\\NEW_ONE   -$m200    2:250/0\r\n"
                     "EchoArea  AB*          C:\\MAIL\\Msg\\AB_       -$m10     2:250/0\r\n"
                     "EchoArea  LOC          C:\\MAIL\\Msg\\LOC       -$\r\n"
                     "EchoArea  NOSZ         C:\\MAIL\\Msg\\NOSZ      -$m       2:250/0\r\n"));
  // The asterisk of loc* is what makes its line an L with Locl; the other three are E with Echo.
  // AB* keeps its asterisk here and is still an echo area.
  EXPECT_EQ(
      st.read("Msged.Cfg"),
      inserted_after(before.msged, "C:\\MAIL\\Msg\\ZUT_SUPP    ZUT_SUPPORT\r\n",
                     "Squish E \"NEW.ONE          Echo\"  C:\\MAIL\\Msg\\NEW_ONE     NEW.ONE\r\n"
                     "Squish E \"AB*              Echo\"  C:\\MAIL\\Msg\\AB_         AB*\r\n"
                     "Squish L \"LOC              Locl\"  C:\\MAIL\\Msg\\LOC         LOC\r\n"
                     "Squish E \"NOSZ             Echo\"  C:\\MAIL\\Msg\\NOSZ        NOSZ\r\n"));
  // The maintenance block is built from the extended Squish.Cfg.
  EXPECT_NE(st.read("MAIL.BAT")
                .find("SQSet C:\\MAIL\\Msg\\ZUT_SUPP\r\nSQSet C:\\MAIL\\Msg\\NEW_ONE\r\n"
                      "SQSet C:\\MAIL\\Msg\\AB_\r\nSQSet C:\\MAIL\\Msg\\LOC\r\n"
                      "SQSet C:\\MAIL\\Msg\\NOSZ\r\n"),
            std::string::npos);
  // The backups hold the bytes from before the run, not those of the extended files.
  EXPECT_EQ(st.read("squish.bak"), before.squish);
  EXPECT_EQ(st.read("mail.bak"), before.mail);
}

TEST_F(ManualEntry, AnswerNChangesNothingAndStillWaitsForAKey) {
  // q is neither answer, so the question comes again, and n then declines. The last blank is for
  // the key wait, and the check that no key is unread proves that the wait took it.
  ScriptedTerminal term("x\r\rqn ");
  EXPECT_EQ(st.run(term, {"-a"}), 0);
  EXPECT_TRUE(
      st.transcript().ends_with("+ New Area #2 _ \n"
                                "\nUpdate control files? y/n q"
                                "\nUpdate control files? y/n n"
                                "\nPress ENTER to continue ... "))
      << st.transcript();
  EXPECT_EQ(term.unread(), 0u);
  before.expect_untouched();
}

TEST_F(ManualEntry, NoAreaGivenAbortsTheInput) {
  // With nothing entered the update question is not asked: the transcript ends at the abort
  // message, so the y that follows confirms nothing.
  EXPECT_EQ(st.run("\ry", {"-a"}), 0);
  EXPECT_EQ(after_listing(st), std::string(kInstructions) +
                                   "+ New Area #1 _ \n"
                                   "\nNo Message area defined .. Input aborted ..");
  before.expect_untouched();
}

TEST_F(ManualEntry, ALineOfOnlyASuffixEndsTheInput) {
  for (const char* suffix : {"*", "/10", "/0"}) {
    // A suffix without a name counts as an empty line. The entry stops there, and the t of "two"
    // shows up as the first answer to the update question. The area "one" comes first so that
    // there is something to ask about.
    EXPECT_EQ(st.run("one\r" + std::string(suffix) + "\rtwo\rn ", {"-a"}), 0);
    EXPECT_NE(after_listing(st).find("+ New Area #2 _ " + std::string(suffix) +
                                     "\n\nUpdate control files? y/n t\n"),
              std::string::npos)
        << after_listing(st);
  }
  before.expect_untouched();
}

TEST_F(ManualEntry, TheHundredthEntryEndsTheInput) {
  std::string keys;
  // One name more than the list takes. No empty line follows the hundredth, so the N of N101 has
  // to land on the update question.
  for (int i = 1; i <= 101; ++i) keys += "N" + std::to_string(i) + "\r";
  EXPECT_EQ(st.run(keys + "n ", {"-a"}), 0);
  EXPECT_NE(after_listing(st).find("+ New Area #100 _ N100\n\nUpdate control files? y/n N\n"),
            std::string::npos)
      << "the 101st name meets the question";
  EXPECT_EQ(after_listing(st).find("#101"), std::string::npos);
  before.expect_untouched();
}

TEST_F(ManualEntry, RefusedNamesAreAskedForAgain) {
  const std::string forty(40, 'L');
  // Each refused line leaves the number at #1 until "new" is accepted. The length check is met one
  // character over its limit of 39. NEW* is refused as a second NEW because the suffix is taken
  // off and the name put in capitals before the list is searched.
  EXPECT_EQ(st.run(forty + "\rbig/-5\rMY AREA\r-x\ra;b\ra,b\ra\"b\r%P%\rfidonews\rnetmail\r"
                           "Bad_Msgs\rdupes\rnew\rNEW*\r\rn ",
                   {"-a"}),
            0);
  const std::string syntax =
      "An area name holds no blank, ; , \" or % and starts with neither - nor /!\n";
  EXPECT_EQ(after_listing(st), std::string(kInstructions) + "+ New Area #1 _ " + forty +
                                   "\n"
                                   "Too long ..  39 characters at most!\n"
                                   "+ New Area #1 _ big/-5\n"
                                   "Number out of range ..  0 - 2147483647 only!\n"
                                   "+ New Area #1 _ MY AREA\n" +
                                   syntax + "+ New Area #1 _ -x\n" + syntax +
                                   "+ New Area #1 _ a;b\n" + syntax + "+ New Area #1 _ a,b\n" +
                                   syntax + "+ New Area #1 _ a\"b\n" + syntax +
                                   "+ New Area #1 _ %P%\n" + syntax +
                                   "+ New Area #1 _ fidonews\n"
                                   "FIDONEWS is defined in Squish.Cfg already!\n"
                                   "+ New Area #1 _ netmail\n"
                                   "NETMAIL is defined in Squish.Cfg already!\n"
                                   "+ New Area #1 _ Bad_Msgs\n"
                                   "BAD_MSGS is defined in Squish.Cfg already!\n"
                                   "+ New Area #1 _ dupes\n"
                                   "DUPES is defined in Squish.Cfg already!\n"
                                   "+ New Area #1 _ new\n"
                                   "+ New Area #2 _ NEW*\n"
                                   "NEW is in the list already!\n"
                                   "+ New Area #2 _ \n"
                                   "\nUpdate control files? y/n n\n"
                                   "Press ENTER to continue ... ");
  // One beep for each refused line: the long name, the bad number, six syntax errors, four areas
  // already defined and one already in the list.
  EXPECT_EQ(st.beeps(), 13);
  before.expect_untouched();
}

TEST_F(ManualEntry, MissingSquishCfgStopsTheUpdate) {
  std::remove((st.dir() + "/Squish.Cfg").c_str());
  EXPECT_EQ(st.run("fidonews\r\ry  ", {"-a"}), 0);
  EXPECT_NE(st.transcript().find("\nAccess Failure!\n"), std::string::npos);
  EXPECT_NE(st.transcript().find("+ New Area #2 _ \n"), std::string::npos)
      << "nothing is defined, so FIDONEWS is taken";
  EXPECT_NE(st.transcript().find("WARNING: Couldn't open Squish.Cfg .. Cannot continue process!"),
            std::string::npos);
  // The other two files must not get areas that Squish.Cfg could not take, so the update stops
  // before either is touched.
  EXPECT_EQ(st.read("Msged.Cfg"), before.msged);
  EXPECT_EQ(st.read("MAIL.BAT"), before.mail);
}

TEST_F(ManualEntry, ASquishCfgLeftAloneEndsTheJobAfterOneKey) {
  // Its lines end in a bare CR, without a line feed anywhere. The job declines to edit such a
  // file, and the other two stay as they are with it.
  const std::string cr_only = "; CR only\rEchoArea OLD C:\\MAIL\\Msg\\OLD\r";
  st.write("Squish.Cfg", cr_only);
  ScriptedTerminal term("new\r\ry x");
  EXPECT_EQ(st.run(term, {"-a"}), 0);
  EXPECT_TRUE(st.transcript().ends_with(
      "Msged.Cfg and Mail.Bat are left as they are, to agree with Squish.Cfg.\n"
      "\nPress ENTER to continue .. "))
      << st.transcript();
  // The blank ends the wait that follows the explanation. The x would be taken by a second wait,
  // so it has to be left over.
  EXPECT_EQ(term.unread(), 1u) << "no second key wait";
  EXPECT_EQ(st.read("Squish.Cfg"), cr_only);
  EXPECT_EQ(st.read("Msged.Cfg"), before.msged);
  EXPECT_EQ(st.read("MAIL.BAT"), before.mail);
}

// A run killed before Squish.Cfg got the area: its record still names it, and
// typing it again would define it twice.
TEST_F(ManualEntry, AnUpdateCutShortIsCompletedBeforeTheListing) {
  // The record names UNIX as still to be added. The job has to finish that update before it reads
  // the defined areas; otherwise the typed "unix" would be accepted as new.
  st.write(kJournalName, journal_text({{{"UNIX"}, "UNIX"}}));
  EXPECT_EQ(st.run("unix\r\r", {"-a"}), 0);
  const std::string& t = st.transcript();
  const std::size_t completed = t.find("was cut short; completing it:");
  const std::size_t listed = t.find("   5  UNIX ");
  ASSERT_NE(completed, std::string::npos) << t;
  EXPECT_LT(completed, listed);
  EXPECT_NE(t.find("UNIX is defined in Squish.Cfg already!\n"), std::string::npos) << t;
  // The record goes once its update is complete, so the next run finds nothing to finish.
  EXPECT_FALSE(st.exists(kJournalName));
}

}  // namespace
}  // namespace dz
