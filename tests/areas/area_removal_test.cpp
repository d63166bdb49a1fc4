/*
 * Runs the removal of areas (-x) against a sample station with scripted keys and checks the
 * dialog, the three station files, their backups and the message base files. A run goes from
 * choosing numbers through two questions to the deletion of bases and then the rewrites of
 * Squish.Cfg, Msged.Cfg and Mail.Bat, in that order. Expected files are made by cutting an area's
 * lines from a snapshot taken before the run, so a stray change shows up as well. Later tests
 * cover locks, records of changes cut short, and faults at each step of the rewrites.
 */
#include "areas/area_removal.hpp"

#include <gtest/gtest.h>

#include "area_files/removal_record.hpp"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "area_files/update_journal.hpp"
#include "platform/posix_file_system.hpp"
#include "support/area_files_snapshot.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::AreaFilesSnapshot;
using test::FsStep;
using test::StationFixture;

// The sample station's areas: 1 FIDONEWS, 2 NET_DEV, 3 LOCAL_CH, 4 ZUT_SUPP.
const std::string kInstructions =
    "\nType the number of each area you wish to remove.\n"
    "Press Enter on a blank line when you are finshed.\n"
    "IMPORTANT: Do not remove message area PERSONAL.\n\n";
// Shown when the data question was answered with yes; kConfirmLines is the form after a no,
// without the sentence on data files.
const std::string kConfirmBoth =
    "\nYou have chosen to delete msg base references from your configuration files!\n"
    "You have also chosen to delete all the associated message data files!\n"
    "\nOk to proceed? y/n ";
const std::string kConfirmLines =
    "\nYou have chosen to delete msg base references from your configuration files!\n"
    "\nOk to proceed? y/n ";
// The answer is echoed in upper case, so the expected dialogs put Y or N after this text for a
// typed y or n.
const std::string kDataQuestion = "\nDo you want to remove all message data files as well? N/y ";
const std::string kPasses =
    "\nAccessing Squish.Cfg .. Standby..\n"
    "Accessing Msged.Cfg  .. Standby..\n"
    "Accessing Mail.Bat   .. Standby..\n";
// Waits for one more key, which is why the key scripts of completed removals end in a space.
const std::string kEnd = "\nPress ENTER to continue.. ";

// The lines of one sample area in the three files.
struct AreaLines {
  // Whole lines with their line ends, so that cutting one leaves no blank line behind.
  std::string squish, msged;
  std::vector<std::string> mail;
};

// The tag here is the base name in the path, which may differ from the echo tag in the lines:
// LOCAL_CH is the base of LOCAL.CHAT.
AreaLines lines_of(const std::string& tag, const std::string& squish_line,
                   const std::string& msged_line) {
  const std::string path = "C:\\MAIL\\Msg\\" + tag;
  return {squish_line + "\r\n",
          msged_line + "\r\n",
          {"SQPack  " + path + "\r\n", "SQInfo " + path + " -q\r\n", "SQFix " + path + "\r\n",
           "SQReidx " + path + "\r\n", "SQSet " + path + "\r\n"}};
}

// These texts have to match the sample station's files byte for byte, spacing included, as
// erased() looks them up literally.
const AreaLines kFidonews =
    lines_of("FIDONEWS", "EchoArea  FIDONEWS       C:\\MAIL\\Msg\\FIDONEWS  -$m200    2:250/0",
             "Squish E \"FIDONEWS         Echo\"  C:\\MAIL\\Msg\\FIDONEWS    FIDONEWS");
const AreaLines kLocal =
    lines_of("LOCAL_CH", "EchoArea  LOCAL.CHAT     C:\\MAIL\\Msg\\LOCAL_CH  -$m100    2:250/0",
             "Squish E \"LOCAL.CHAT       Echo\"  C:\\MAIL\\Msg\\LOCAL_CH    LOCAL.CHAT");
const AreaLines kZut =
    lines_of("ZUT_SUPP", "EchoArea  ZUT_SUPPORT    C:\\MAIL\\Msg\\ZUT_SUPP  -$m50     2:250/0",
             "Squish E \"ZUT_SUPPORT      Echo\"  C:\\MAIL\\Msg\\ZUT_SUPP    ZUT_SUPPORT");

// Cuts the first occurrence only. A line that is not found fails the test but returns the text as
// it was, so the comparison that follows still runs and shows its difference.
std::string erased(std::string text, const std::string& line) {
  const std::size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  if (at != std::string::npos) text.erase(at, line.size());
  return text;
}

std::string inserted_after(std::string text, const std::string& line, const std::string& added) {
  const std::size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  if (at != std::string::npos) text.insert(at + line.size(), added);
  return text;
}

class AreaRemoval : public ::testing::Test {
 protected:
  // The dialog from the instructions on, behind the banner and the listing.
  std::string dialog() const {
    const std::string& t = st.transcript();
    // Fails the test when the instructions never appeared, and then returns the whole transcript
    // so that the caller's message shows what came instead.
    const std::size_t at = t.find(kInstructions);
    EXPECT_NE(at, std::string::npos) << t;
    return at == std::string::npos ? t : t.substr(at);
  }
  // The three files without the lines of the areas.
  void expect_removed(std::initializer_list<const AreaLines*> areas) {
    // Builds the expected files from the snapshot, so lines of other areas, comments and line ends
    // must all be unchanged. Each backup must hold the complete text from before the removal. An
    // area chosen twice is passed once, since its lines exist once.
    std::string s = before.squish, m = before.msged, b = before.mail;
    for (const AreaLines* a : areas) {
      s = erased(s, a->squish);
      m = erased(m, a->msged);
      for (const std::string& l : a->mail) b = erased(b, l);
    }
    EXPECT_EQ(st.read("Squish.Cfg"), s);
    EXPECT_EQ(st.read("Msged.Cfg"), m);
    EXPECT_EQ(st.read("MAIL.BAT"), b);
    EXPECT_EQ(st.read("squish.bak"), before.squish);
    EXPECT_EQ(st.read("msged.bak"), before.msged);
    EXPECT_EQ(st.read("mail.bak"), before.mail);
  }
  // Each file holds its own name as its content; the tests look only at whether it still exists.
  void base_files(std::initializer_list<const char*> names) {
    for (const char* n : names) st.write(std::string("Msg/") + n, n);
  }
  bool base_file(const char* name) const { return st.exists(std::string("Msg/") + name); }

  StationFixture st;
  // Reads the files through st, so it has to stay declared after it: members are initialised in
  // the order of their declaration.
  AreaFilesSnapshot before{st};
};

TEST_F(AreaRemoval, WholeDialogDeletesAndRemoves) {
  base_files({"FIDONEWS.SQD", "fidonews.sqi", "LOCAL_CH.SQB", "NET_DEV.SQD"});
  // The keys choose 3, fail with x, choose 1 and end the entry with an empty line; y and y answer
  // the two questions and the space the last prompt. The refused x does not advance the prompt
  // number, so #2 is asked twice. The list comes out sorted by path, with FIDONEWS before LOCAL_CH
  // although 3 was typed first.
  EXPECT_EQ(st.run("3\rx\r1\r\ryy ", {"-x"}), 0);
  EXPECT_EQ(dialog(), kInstructions +
                          "#1 Area number to remove    - 3\n"
                          "#2 Area number to remove    - x\n"
                          "= x = is an invalid input!\n"
                          "#2 Area number to remove    - 1\n"
                          "#3 Area number to remove    - \n"
                          "\nEnd of input - Total areas defined for deletion = 2\n"
                          "\nSORTING list\n"
                          "\nZEDUD will attempt to remove the specified areas from ZUT control "
                          "files\n\n"
                          "* area 1 = C:\\MAIL\\Msg\\FIDONEWS\n"
                          "* area 2 = C:\\MAIL\\Msg\\LOCAL_CH\n" +
                          kDataQuestion + "Y\n" + kConfirmBoth +
                          "y\n\n"
                          "! deleting msg base data for C:\\MAIL\\Msg\\FIDONEWS.SQD\n"
                          "! deleting msg base data for C:\\MAIL\\Msg\\FIDONEWS.SQI\n"
                          "! deleting msg base data for C:\\MAIL\\Msg\\LOCAL_CH.SQB\n" +
                          kPasses + kEnd);
  EXPECT_EQ(st.beeps(), 1);
  expect_removed({&kFidonews, &kLocal});
  EXPECT_FALSE(base_file("FIDONEWS.SQD"));
  // Found and deleted though its name is in lower case on disk; the message shows it in capitals.
  EXPECT_FALSE(base_file("fidonews.sqi"));
  EXPECT_FALSE(base_file("LOCAL_CH.SQB"));
  EXPECT_TRUE(base_file("NET_DEV.SQD"));
}

// Without a sync of their directory, the deleted files could come back
// after a power cut while the area is gone from the station's files.
TEST_F(AreaRemoval, TheDeletionsAreSyncedInTheirDirectoryBeforeTheFilesChange) {
  base_files({"FIDONEWS.SQD", "fidonews.sqi", "LOCAL_CH.SQB"});
  EXPECT_EQ(st.run("3\r1\r\ryy ", {"-x"}), 0);
  const std::string msg = st.dir() + "/Msg";
  const std::vector<std::string>& calls = st.fs.log();
  // Index 0 means not seen.
  std::size_t last_remove = 0, synced = 0, rewrite = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].starts_with("remove " + msg + "/")) last_remove = i;
    if (calls[i] == "sync_dir " + msg) synced = i;
    // Squish.Cfg is also read earlier, for the list to choose from. Requiring a removal before it
    // makes this the first read that belongs to the rewrite.
    if (rewrite == 0 && calls[i] == "read_file " + st.dir() + "/Squish.Cfg" && last_remove != 0) {
      rewrite = i;
    }
  }
  ASSERT_GT(last_remove, 0u);
  EXPECT_GT(synced, last_remove);
  // The sync has to fall between the last deletion and the first rewrite.
  EXPECT_LT(synced, rewrite);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "sync_dir " + msg), 1) << "once, after all";

  // A sync that fails is said; the removal goes on.
  StationFixture f;
  f.write("Msg/FIDONEWS.SQD", "x");
  f.fs.on_call = [&](FsStep step, const std::string& path) {
    if (step == FsStep::kSyncDir && path == f.dir() + "/Msg") {
      // The fault takes the current count without adding 1, so it hits the very sync that set off
      // the hook and no later one.
      f.fs.fail_at(FsStep::kSyncDir, f.fs.calls(FsStep::kSyncDir), EIO);
    }
  };
  EXPECT_EQ(f.run("1\r\ryy ", {"-x"}), 0);
  EXPECT_NE(
      f.transcript().find("! deleting msg base data for C:\\MAIL\\Msg\\FIDONEWS.SQD\n"
                          "! msg base deletions may not be on the disk yet: cannot sync_dir " +
                          f.dir() + "/Msg: Input/output error\n"),
      std::string::npos)
      << f.transcript();
  // The space after the tag restricts the search to the area's own line. The failed sync must not
  // keep it in Squish.Cfg.
  EXPECT_EQ(f.read("Squish.Cfg").find("FIDONEWS "), std::string::npos);
}

TEST_F(AreaRemoval, NothingChosenEndsAtOnce) {
  // The empty first line ends the job before any question, so the two y keys after it confirm
  // nothing.
  EXPECT_EQ(st.run("\ryy", {"-x"}), 0);
  EXPECT_EQ(dialog(), kInstructions + "#1 Area number to remove    - \n");
  before.expect_untouched();
}

TEST_F(AreaRemoval, NoAreasEndAfterTheInstructions) {
  // Two ways to have no areas: no Squish.Cfg at all, and one, in another spelling, with only a
  // NetArea line. Both end right after the instructions, and the typed 1 is never asked for.
  for (const bool file : {false, true}) {
    StationFixture f;
    std::remove((f.dir() + "/Squish.Cfg").c_str());
    if (file) f.write("SQUISH.CFG", "NetArea NETMAIL C:\\MAIL\\Msg\\Netmail\r\n");
    EXPECT_EQ(f.run("1\ryy", {"-x"}), 0);
    const std::string& t = f.transcript();
    ASSERT_GE(t.size(), kInstructions.size()) << t;
    EXPECT_EQ(t.substr(t.size() - kInstructions.size()), kInstructions) << t;
    EXPECT_EQ(t.find("Area number"), std::string::npos);
  }
}

TEST_F(AreaRemoval, NumberAnswersAndTheEndAfterEveryArea) {
  // The number is read from the start of the answer: 4x counts as 4, +2 as 2 and a leading space
  // is skipped, while 000001 is refused. The 9 is a number but above the 4 areas, so it gets the
  // range message. After the fourth accepted number the entry ends by itself, without an empty
  // line.
  EXPECT_EQ(st.run("0\r-3\rwords\r000001\r9\r4x\r+2\r 1\r3\rnn", {"-x"}), 0);
  EXPECT_EQ(dialog(), kInstructions +
                          "#1 Area number to remove    - 0\n"
                          "= 0 = is an invalid input!\n"
                          "#1 Area number to remove    - -3\n"
                          "= -3 = is an invalid input!\n"
                          "#1 Area number to remove    - words\n"
                          "= words = is an invalid input!\n"
                          "#1 Area number to remove    - 000001\n"
                          "= 000001 = is an invalid input!\n"
                          "#1 Area number to remove    - 9\n"
                          "Number out of range ..  1 - 4 only!\n"
                          "#1 Area number to remove    - 4x\n"
                          "#2 Area number to remove    - +2\n"
                          "#3 Area number to remove    -  1\n"
                          "#4 Area number to remove    - 3\n"
                          "\nEnd of input - Total areas defined for deletion = 4\n"
                          "\nSORTING list\n"
                          "\nZEDUD will attempt to remove the specified areas from ZUT control "
                          "files\n\n"
                          "* area 1 = C:\\MAIL\\Msg\\FIDONEWS\n"
                          "* area 2 = C:\\MAIL\\Msg\\NET_DEV\n"
                          "* area 3 = C:\\MAIL\\Msg\\LOCAL_CH\n"
                          "* area 4 = C:\\MAIL\\Msg\\ZUT_SUPP\n" +
                          kDataQuestion + "N\n" + kConfirmLines +
                          "n\nAborting.. press ENTER to continue ");
  // One beep for each refused answer: 0, -3, words, 000001 and 9.
  EXPECT_EQ(st.beeps(), 5);
  before.expect_untouched();
}

TEST_F(AreaRemoval, OneAreaIsNotSortedAndNoAbortTouchesAFile) {
  base_files({"NET_DEV.SQD"});
  // A yes to the data question deletes nothing yet; the no to the confirmation after it must leave
  // both the files and the base alone. With one area the dialog drops the sorting line and says
  // area in the singular.
  EXPECT_EQ(st.run("2\r\ryn ", {"-x"}), 0);
  EXPECT_EQ(dialog(), kInstructions +
                          "#1 Area number to remove    - 2\n"
                          "#2 Area number to remove    - \n"
                          "\nEnd of input - Total areas defined for deletion = 1\n"
                          "\nZEDUD will attempt to remove the specified area from ZUT control "
                          "files\n\n"
                          "* area 1 = C:\\MAIL\\Msg\\NET_DEV\n" +
                          kDataQuestion + "Y\n" + kConfirmBoth +
                          "n\nAborting.. press ENTER to continue ");
  before.expect_untouched();
  EXPECT_TRUE(base_file("NET_DEV.SQD"));
}

TEST_F(AreaRemoval, SortedListWithATwiceChosenArea) {
  base_files({"ZUT_SUPP.SQD"});
  // Area 4 is chosen twice and stays twice in the list.
  EXPECT_EQ(st.run("4\r3\r4\r\ryy ", {"-x"}), 0);
  const std::string d = dialog();
  EXPECT_NE(d.find("* area 1 = C:\\MAIL\\Msg\\LOCAL_CH\n"
                   "* area 2 = C:\\MAIL\\Msg\\ZUT_SUPP\n"
                   "* area 3 = C:\\MAIL\\Msg\\ZUT_SUPP\n"),
            std::string::npos)
      << d;
  // The base is reported once and the passes follow directly, so the second entry for the same
  // area neither repeats the deletion nor reports an error.
  EXPECT_NE(d.find("y\n\n! deleting msg base data for C:\\MAIL\\Msg\\ZUT_SUPP.SQD\n" + kPasses),
            std::string::npos)
      << d;
  expect_removed({&kLocal, &kZut});
}

TEST_F(AreaRemoval, OtherKeysAskAgainAndNoToDataFilesDeletesNothing) {
  base_files({"FIDONEWS.SQD"});
  // The q and the bare Enter are no answers to the data question, so it is asked three times until
  // n; Enter does not take the default shown. At the confirmation x asks again and a capital Y
  // counts as yes. That question echoes the key as typed, while the data question echoes it in
  // upper case.
  EXPECT_EQ(st.run("1\r\rq\rnxY ", {"-x"}), 0);
  const std::string d = dialog();
  EXPECT_NE(d.find(kDataQuestion + "Q\n" + kDataQuestion + "\n" + kDataQuestion + "N\n" +
                   kConfirmLines + "x" + kConfirmLines + "Y" + kPasses + kEnd),
            std::string::npos)
      << d;
  expect_removed({&kFidonews});
  EXPECT_TRUE(base_file("FIDONEWS.SQD"));
}

TEST_F(AreaRemoval, EndOfInputOrCtrlCAtAQuestionTouchesNothing) {
  base_files({"FIDONEWS.SQD"});
  // In order: input ends at the data question, input ends at the confirmation, Ctrl-C at the
  // confirmation, Ctrl-C at the second number. One station serves all four runs, as none may
  // change it.
  for (const char* keys : {"1\r\r", "1\r\ry", "1\r\ry\x03", "1\r\x03"}) {
    EXPECT_EQ(st.run(keys, {"-x"}), 0) << keys;
    before.expect_untouched();
    EXPECT_TRUE(base_file("FIDONEWS.SQD"));
  }
}

TEST_F(AreaRemoval, KeysTypedAheadCannotConfirm) {
  // Both y keys are typed before the pause. The first answers the data question; the second is
  // thrown away when the confirmation is asked, and the n that comes after the pause answers it.
  ScriptedTerminal term("1\r\ryy");
  term.flushes_typeahead = true;
  term.add_pause();
  term.add_keys("n ");
  EXPECT_EQ(st.run(term, {"-x"}), 0);
  EXPECT_NE(dialog().find(kConfirmBoth + "n\nAborting.."), std::string::npos) << dialog();
  before.expect_untouched();
}

TEST_F(AreaRemoval, PersonalIsNeverRemoved) {
  const std::string personal_squish =
      "EchoArea  PERSONAL       C:\\MAIL\\Msg\\PERSONAL  -$m200    2:250/0\r\n";
  const std::string personal_msged =
      "Squish E \"PERSONAL         Echo\"  C:\\MAIL\\Msg\\PERSONAL    PERSONAL\r\n";
  const std::string personal_mail = "SQPack  C:\\MAIL\\Msg\\PERSONAL\r\n";
  // Adds PERSONAL as a fifth area in all three files, so the dialog offers it as number 5.
  st.write("Squish.Cfg", inserted_after(before.squish, kZut.squish, personal_squish));
  st.write("Msged.Cfg", inserted_after(before.msged, kZut.msged, personal_msged));
  st.write("MAIL.BAT", inserted_after(before.mail, kZut.mail[0], personal_mail));
  // Taken again, because expect_removed() would otherwise compare with files that never held
  // PERSONAL.
  before = AreaFilesSnapshot(st);
  base_files({"PERSONAL.SQD", "FIDONEWS.SQD"});

  EXPECT_EQ(st.run("5\r1\r\ryy ", {"-x"}), 0);
  // The refusal comes once from the deletion of bases and once from each of the three passes, the
  // last one worded differently. The other chosen area is still removed everywhere.
  EXPECT_NE(dialog().find("y\n\n! deleting msg base data for C:\\MAIL\\Msg\\FIDONEWS.SQD\n"
                          "\u00bf Not allowed to remove PERSONAL message area \u00bf\n"
                          "\nAccessing Squish.Cfg .. Standby..\n"
                          "\u00bf Not allowed to remove PERSONAL message area \u00bf\n"
                          "Accessing Msged.Cfg  .. Standby..\n"
                          "\u00bf Not allowed to remove PERSONAL message area \u00bf\n"
                          "Accessing Mail.Bat   .. Standby..\n"
                          "\u00bf Not allowed to remove message area PERSONAL \u00bf\n" +
                          kEnd),
            std::string::npos)
      << dialog();
  // One beep for each of the four refusals.
  EXPECT_EQ(st.beeps(), 4);
  expect_removed({&kFidonews});
  EXPECT_TRUE(base_file("PERSONAL.SQD"));
  EXPECT_FALSE(base_file("FIDONEWS.SQD"));
}

TEST_F(AreaRemoval, MissingFilesEndOnlyTheirPass) {
  std::remove((st.dir() + "/Msged.Cfg").c_str());
  std::remove((st.dir() + "/MAIL.BAT").c_str());
  // The n keeps the data files, the y confirms and the space answers the last prompt, so only the
  // three passes run.
  EXPECT_EQ(st.run("1\r\rny ", {"-x"}), 0);
  EXPECT_NE(dialog().find("\nAccessing Squish.Cfg .. Standby..\n"
                          "Accessing Msged.Cfg  .. Standby..\n"
                          "Msged.Cfg Access failure.. Aborting.. Check config!\n"
                          "Accessing Mail.Bat   .. Standby..\n"
                          "Mail.bat Access failure.. Aborting.. Check config!\n" +
                          kEnd),
            std::string::npos)
      << dialog();
  EXPECT_EQ(st.read("Squish.Cfg"), erased(before.squish, kFidonews.squish));
  // A file that could not be read must not get a backup either.
  EXPECT_FALSE(st.exists("msged.bak"));
  EXPECT_FALSE(st.exists("mail.bak"));
}

TEST_F(AreaRemoval, FilesKeepTheirFormWhateverTheyHold) {
  // MAIL.BAT in LF form, its spelling on disk kept; Msged.Cfg with lines ending
  // in CR alone; Squish.Cfg naming none of the area's lines but the catalogue's.
  std::string lf_mail = before.mail;
  // Drops the CR of each pair. Every round leaves one pair fewer, so the loop ends.
  for (std::size_t at = lf_mail.find("\r\n"); at != std::string::npos; at = lf_mail.find("\r\n"))
    lf_mail.erase(at, 1);
  // Removed first so that the station holds the batch file in one spelling only, and the run has
  // to find it under that one.
  std::remove((st.dir() + "/MAIL.BAT").c_str());
  st.write("mail.bat", lf_mail);
  const std::string cr_only = "; CR only\rSquish E \"X Echo\" C:\\MAIL\\Msg\\FIDONEWS X\r";
  st.write("Msged.Cfg", cr_only);

  EXPECT_EQ(st.run("1\r\rny ", {"-x"}), 0);
  EXPECT_NE(dialog().find("Accessing Msged.Cfg  .. Standby..\n"
                          "\nMsged.Cfg is unchanged: its lines end in CR alone"),
            std::string::npos)
      << dialog();
  EXPECT_NE(dialog().find(kEnd), std::string::npos);
  EXPECT_EQ(st.read("Msged.Cfg"), cr_only);
  std::string expected_mail = lf_mail;
  for (const std::string& l : kFidonews.mail) {
    // The sample lines end in CR LF; their last two characters give way to LF to match the
    // converted file.
    expected_mail = erased(expected_mail, l.substr(0, l.size() - 2) + "\n");
  }
  EXPECT_EQ(st.read("mail.bat"), expected_mail);
  // The rewrite must land on the existing spelling and not create a second file beside it.
  EXPECT_FALSE(st.exists("MAIL.BAT"));
  EXPECT_EQ(st.read("mail.bak"), lf_mail);
}

TEST_F(AreaRemoval, FilesWithoutTheAreaAreWrittenAsTheyWere) {
  // The SQPack line names the chosen base and is expected to stay in this file. The backup is
  // written all the same, equal to the file.
  const std::string no_label = "@echo off\r\nSQPack  C:\\MAIL\\Msg\\FIDONEWS\r\n";
  st.write("MAIL.BAT", no_label);
  // The path begins with the chosen one but goes on with a 2, so a comparison of the beginning
  // alone would remove the line. It names FIDONEWS as its tag, which must not count either. It has
  // no line end, and none may be added.
  const std::string other = "Squish E \"FIDONEWS Echo\"  C:\\MAIL\\Msg\\FIDONEWS2 FIDONEWS";
  st.write("Msged.Cfg", other);
  EXPECT_EQ(st.run("1\r\rny ", {"-x"}), 0);
  EXPECT_EQ(st.read("MAIL.BAT"), no_label);
  EXPECT_EQ(st.read("mail.bak"), no_label);
  EXPECT_EQ(st.read("Msged.Cfg"), other);
  EXPECT_EQ(st.read("msged.bak"), other);
  EXPECT_EQ(dialog().substr(dialog().size() - kPasses.size() - kEnd.size()), kPasses + kEnd);
}

TEST_F(AreaRemoval, AnotherRunHoldingTheStationStopsItBeforeAnyChange) {
  base_files({"FIDONEWS.SQD"});
  PosixFileSystem fs;
  // Holds the lock for the rest of the test, as the other run would.
  std::unique_ptr<DirLock> other;
  std::string error;
  ASSERT_EQ(fs.lock_dir(st.dir(), &other, &error), LockResult::kLocked);
  EXPECT_EQ(st.run("1\r\ryy ", {"-x"}), 0);
  EXPECT_NE(dialog().find("Squish.Cfg, Msged.Cfg and Mail.Bat are being updated by another run of "
                          "DEZAZIV; nothing was changed."),
            std::string::npos)
      << dialog();
  before.expect_untouched();
  // The base survives as well, although both questions were answered with y: the lock is needed
  // before the first deletion, not just before the rewrites.
  EXPECT_TRUE(base_file("FIDONEWS.SQD"));
}

// An update of the three files cut short after Squish.Cfg is completed first,
// so that the area removed now does not come back when it is completed later.
TEST_F(AreaRemoval, AnUpdateCutShortIsCompletedBeforeTheList) {
  const std::string unix_line =
      "EchoArea  UNIX         C:\\MAIL\\Msg\\UNIX      -$m200    2:250/0\r\n";
  st.write(kJournalName, journal_text({{{"UNIX"}, "UNIX"}}));
  st.write("Squish.Cfg", inserted_after(before.squish, kZut.squish, unix_line));
  // UNIX stands after the four sample areas, so it is number 5.
  EXPECT_EQ(st.run("5\r\rny ", {"-x"}), 0);
  const std::string& t = st.transcript();
  EXPECT_LT(t.find("was cut short; completing it:"), t.find("EchoName")) << t;
  EXPECT_NE(dialog().find("* area 1 = C:\\MAIL\\Msg\\UNIX\n"), std::string::npos) << dialog();
  EXPECT_FALSE(st.exists(kJournalName));
  for (const char* name : {"Squish.Cfg", "Msged.Cfg", "MAIL.BAT"}) {
    // Absent from Msged.Cfg and MAIL.BAT too, where the completion had to add it before this
    // removal took it out again.
    EXPECT_EQ(st.read(name).find("UNIX"), std::string::npos) << name;
  }
}

// Killed after Squish.Cfg lost the area: it can no longer be chosen, so the
// next run completes the removal from the record.
TEST_F(AreaRemoval, ARemovalCutShortIsCompletedByTheNextRun) {
  const std::string fidonews =
      "EchoArea  FIDONEWS       C:\\MAIL\\Msg\\FIDONEWS  -$m200    2:250/0\r\n";
  std::string cut = before.squish;
  ASSERT_NE(cut.find(fidonews), std::string::npos);
  cut.erase(cut.find(fidonews), fidonews.size());
  st.write("Squish.Cfg", cut);
  st.write(kRemovalRecordName, removal_record_text({"C:\\MAIL\\Msg\\FIDONEWS"}));
  // Just an empty line: nothing is chosen, so the changes checked below come from the completion
  // alone.
  EXPECT_EQ(st.run("\r", {"-x"}), 0);
  const std::string& t = st.transcript();
  EXPECT_LT(t.find("A removal of areas from Squish.Cfg, Msged.Cfg and Mail.Bat was cut short; "
                   "completing it:"),
            t.find("EchoName"))
      << t;
  // Squish.Cfg had already lost the area, and completing the removal must not change it further.
  EXPECT_EQ(st.read("Squish.Cfg"), cut);
  for (const char* name : {"Msged.Cfg", "MAIL.BAT"}) {
    EXPECT_EQ(st.read(name).find("FIDONEWS"), std::string::npos) << name;
  }
  EXPECT_FALSE(st.exists(kRemovalRecordName));
}

// A removal killed while this one was chosen may leave its record after the
// start looked for one: this removal completes it under its own lock before
// its record takes the place, so the killed run's area still leaves
// Msged.Cfg and Mail.Bat.
TEST_F(AreaRemoval, ARecordLeftWhileThisRunAskedIsCompletedBeforeItsOwn) {
  std::string cut = before.squish;
  cut.erase(cut.find(kFidonews.squish), kFidonews.squish.size());
  bool listed = false;  // the areas were read for the list to choose from
  bool left = false;
  st.fs.on_call = [&](FsStep step, const std::string& path) {
    if (path == st.dir() + "/Squish.Cfg") listed = true;
    // Waits for the first listing of the station directory after Squish.Cfg was touched. An
    // earlier record would be found by the check at the start, and the test would no longer reach
    // the later one.
    if (!listed || left || step != FsStep::kListDir || path != st.dir()) return;
    // Set before the writes, so the hook acts once only.
    left = true;
    st.write(kRemovalRecordName, removal_record_text({"C:\\MAIL\\Msg\\FIDONEWS"}));
    st.write("Squish.Cfg", cut);
  };
  // The 3 still means LOCAL_CH, because the list was read while FIDONEWS was number 1. Read after
  // the hook's change, 3 would be ZUT_SUPP.
  EXPECT_EQ(st.run("3\r\rny ", {"-x"}), 0);
  ASSERT_TRUE(left);
  const std::string& t = st.transcript();
  EXPECT_NE(t.find("A removal of areas from Squish.Cfg, Msged.Cfg and Mail.Bat was cut short; "
                   "completing it:"),
            std::string::npos)
      << t;
  EXPECT_NE(dialog().find("* area 1 = C:\\MAIL\\Msg\\LOCAL_CH\n"), std::string::npos) << dialog();
  // Both removals must have taken effect in every file: the one left by the killed run and the one
  // chosen here.
  for (const char* name : {"Squish.Cfg", "Msged.Cfg", "MAIL.BAT"}) {
    EXPECT_EQ(st.read(name).find("FIDONEWS"), std::string::npos) << name;
    EXPECT_EQ(st.read(name).find("LOCAL_CH"), std::string::npos) << name;
  }
  EXPECT_FALSE(st.exists(kRemovalRecordName));
}

// A record left meanwhile that cannot be completed keeps the removal from
// starting: no file changes, no base is deleted, and the removal says which
// change it waits for.
TEST_F(AreaRemoval, ARecordLeftThatCannotBeCompletedHoldsTheRemovalBack) {
  base_files({"LOCAL_CH.SQD"});
  bool listed = false;
  bool left = false;
  st.fs.on_call = [&](FsStep step, const std::string& path) {
    if (path == st.dir() + "/Squish.Cfg") listed = true;
    if (!listed || left || step != FsStep::kListDir || path != st.dir()) return;
    left = true;
    st.write(kJournalName, journal_text({{{"UNIX"}, "UNIX"}}));
    // The completion's first rewrite fails.
    st.fs.fail_at(FsStep::kCreateTemp, st.fs.calls(FsStep::kCreateTemp) + 1);
  };
  // The data files are meant to go too, so the base left in place shows that the deletion also
  // waits for the completion.
  EXPECT_EQ(st.run("3\r\ryy ", {"-x"}), 0);
  ASSERT_TRUE(left);
  EXPECT_NE(dialog().find("No areas are removed until the update cut short is complete.\n"),
            std::string::npos)
      << dialog();
  before.expect_untouched();
  EXPECT_TRUE(base_file("LOCAL_CH.SQD"));
  // The journal stays for a later run to complete, and this removal must not have written a record
  // of its own beside it.
  EXPECT_TRUE(st.exists(kJournalName));
  EXPECT_FALSE(st.exists(kRemovalRecordName));
}

TEST(RemovalRecord, RoundTripAndACutRecordIsNoRecord) {
  const std::vector<std::string> paths = {"C:\\MAIL\\Msg\\FIDO", "C:\\MAIL\\Msg\\UNIX"};
  const std::string whole = removal_record_text(paths);
  EXPECT_EQ(parse_removal_record(whole), paths);
  // Tries every proper prefix, down to the empty text and up to the record without its last byte.
  // Each must be refused or give fewer paths, so that a record cut off while being written is not
  // taken for a whole one.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    const auto part = parse_removal_record(whole.substr(0, cut));
    EXPECT_TRUE(!part || part->size() < paths.size()) << cut;
  }
  EXPECT_FALSE(parse_removal_record("something else\r\n"));
}

// A fault at any step of any of the three rewrites leaves each file either
// the old one or the complete new one, says so when a file kept its old
// text, and lets the passes behind it run.
TEST_F(AreaRemoval, FaultAtEveryStepOfEveryRewrite) {
  const char* const keys = "1\r\rny ";
  // A run without faults supplies the new text of each file and the number of calls to each step,
  // which bounds the loops below.
  StationFixture clean;
  ASSERT_EQ(clean.run(keys, {"-x"}), 0);
  // The shown name is the one the messages use, which differs from the live one for MAIL.BAT.
  struct File {
    const char* live;
    const char* backup;
    const char* shown;
    std::string old_text, new_text;
  } files[] = {{"Squish.Cfg", "squish.bak", "Squish.Cfg", before.squish, clean.read("Squish.Cfg")},
               {"Msged.Cfg", "msged.bak", "Msged.Cfg", before.msged, clean.read("Msged.Cfg")},
               {"MAIL.BAT", "mail.bak", "Mail.Bat", before.mail, clean.read("MAIL.BAT")}};

  // The changes begin with the record of the removal, the first temporary
  // file; the calls before it (Zut.Cfg, the catalogue) are no part of them.
  const std::vector<std::string>& log = clean.fs.log();
  std::size_t first = 0;
  while (first < log.size() && log[first].rfind("create_temp ", 0) != 0) ++first;
  ASSERT_LT(first, log.size());
  const auto calls_before = [&](FsStep step) {
    const std::string prefix = std::string(step_name(step)) + " ";
    int n = 0;
    // The comparison yields 1 for a call of this step, so n counts the calls in front of the first
    // change.
    for (std::size_t i = 0; i < first; ++i) n += log[i].rfind(prefix, 0) == 0;
    return n;
  };

  for (FsStep step : {FsStep::kCreateTemp, FsStep::kWrite, FsStep::kSync, FsStep::kClose,
                      FsStep::kCopyMode, FsStep::kRename, FsStep::kSyncDir, FsStep::kReadFile}) {
    // Without a call of the step among the changes, the inner loop would run zero times and the
    // test would pass without testing anything.
    ASSERT_GT(clean.fs.calls(step), calls_before(step)) << step_name(step);
    // Calls are numbered from 1. With 2 calls before the changes and 8 in all, the faults would go
    // to calls 3 to 8.
    for (int nth = calls_before(step) + 1; nth <= clean.fs.calls(step); ++nth) {
      SCOPED_TRACE(std::string(step_name(step)) + " " + std::to_string(nth));
      // A new station for each fault, as the previous one may be half changed.
      StationFixture f;
      f.fs.fail_at(step, nth, ENOSPC);
      EXPECT_EQ(f.run(keys, {"-x"}), 0);
      const std::string& t = f.transcript();
      // Whatever fails, the dialog has to reach its last prompt.
      EXPECT_EQ(t.substr(t.size() - kEnd.size()), kEnd);
      for (const File& file : files) {
        const std::string now = f.read(file.live);
        EXPECT_TRUE(now == file.old_text || now == file.new_text) << file.live;
        if (now == file.old_text) {
          // Kept, and said so: by its own pass, because Squish.Cfg stayed as
          // it was, or because the removal could not be recorded before the
          // first change.
          EXPECT_TRUE(t.find(std::string(file.shown) + " is unchanged: ") != std::string::npos ||
                      t.find("Msged.Cfg and Mail.Bat are left as they are, to agree with "
                             "Squish.Cfg.") != std::string::npos ||
                      t.find("Nothing was removed: the removal could not be recorded first") !=
                          std::string::npos)
              << file.live << "\n"
              << t;
        }
        // A backup may be missing after a fault, but one that exists must hold the complete old
        // text.
        if (f.exists(file.backup)) {
          EXPECT_EQ(f.read(file.backup), file.old_text) << file.backup;
        }
      }
      // No temporary file may remain, whichever step failed.
      for (const std::string& n : f.names()) {
        EXPECT_NE(n.rfind(".dezaziv", 0), 0u) << "left behind: " << n;
      }
    }
  }
}

}  // namespace
}  // namespace dz
