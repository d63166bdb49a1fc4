// The -c job through the scripted console on a temporary station with a
// made-up DAZUV.COM: loading, the editor's key rules as they reach the file,
// the save question, faults on the save, and the start of the menu program.

#include "color/color_setup.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "color/menu_program_fixture.hpp"
#include "support/station_fixture.hpp"

namespace dz::test {
namespace {

// Lies past byte 13000, where the search for the record begins. Field offsets in the tests count
// from here, so offset 24 is byte 13524 of the file.
constexpr std::size_t kRecordAt = 13500;
const std::string kMainPrompt = "Change colors for Menu 1,2 or 3 ";
const std::string kSaveQuestion = "Save current color configuration? N/Y ";
const std::string kNotSaved = "Couldn't open file for writing .. no changes made.\n";

// The station's DAZUV.COM with one field of the record replaced.
std::string with_field(std::string image, std::size_t offset, std::string_view text) {
  // Replaces as many bytes as it is given, so the image keeps its size. Values have to be padded
  // to the full three characters, as in "7  ", or digits of the old value would stay behind.
  image.replace(kRecordAt + offset, text.size(), text);
  return image;
}

// Compares file images without printing them: sizes and the first difference.
testing::AssertionResult same_bytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  // If one image is the beginning of the other, the position given is the length of the shorter
  // one.
  return testing::AssertionFailure() << "size " << actual.size() << " (expected " << expected.size()
                                     << "), first difference at byte " << at;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

struct JobRun {
  int code;
  std::string transcript;
};

class ColorSetup : public testing::Test {
 protected:
  ColorSetup() {
    st.write("DAZUV.COM", original);
    // The start succeeds unless a test sets another result. A failed start would bring the main
    // screen back and ask for more keys instead of ending the job.
    st.host.exec_result = Status::success();
  }

  JobRun run(std::string_view keys) {
    const int code = st.run(keys, {"-c"});
    return {code, st.transcript()};
  }

  // The menu program was started once, from the station's DAZUV.COM.
  void expect_started(const std::string& file = "DAZUV.COM") {
    // ASSERT stops this helper before execs[0] is read from an empty list. It leaves the helper
    // and not the test, which goes on with its next statement.
    ASSERT_EQ(st.host.execs.size(), 1u);
    EXPECT_EQ(st.host.execs[0].path, st.dir() + "/" + file);
    EXPECT_EQ(st.host.execs[0].argv0, "DAZUV");
    EXPECT_EQ(st.host.execs[0].args, std::vector<std::string>{"#3"});
  }

  void expect_untouched() {
    EXPECT_TRUE(same_bytes(st.read("DAZUV.COM"), original));
    // Equal bytes alone would not prove that nothing was written, since a save without changes
    // writes the same bytes again. The count of temporary files tells the two apart.
    EXPECT_EQ(st.fs.calls(FsStep::kCreateTemp), 0);
  }

  const std::string original = menu_program(kRecordAt);
  StationFixture st;
};

TEST_F(ColorSetup, MissingMenuProgramEndsTheJob) {
  std::remove((st.dir() + "/DAZUV.COM").c_str());
  const JobRun r = run("\r");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.transcript.substr(r.transcript.find('\n') + 1),
            "Couldn't open file .. exiting program.\n");
  EXPECT_TRUE(st.host.execs.empty());
}

TEST_F(ColorSetup, MenuProgramIsFoundInAnyLetterCase) {
  std::remove((st.dir() + "/DAZUV.COM").c_str());
  st.write("Dazuv.Com", original);
  // Enter leaves the main screen, the second Enter accepts the quit question and n declines the
  // save. The menu program is then started under the name found in the folder, not under the one
  // searched for.
  const JobRun r = run("\r\rn");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.transcript.find(kMainPrompt), std::string::npos) << r.transcript;
  expect_started("Dazuv.Com");
  EXPECT_TRUE(same_bytes(st.read("Dazuv.Com"), original));
}

TEST_F(ColorSetup, EmptyMenuProgramGoesOnWithTheOrphanScan) {
  // An empty file is a case of its own: the job goes on to the orphan scan, whereas a file with
  // contents but no record is refused with a message, as in the next test.
  st.write("DAZUV.COM", "");
  st.bad_base({});
  const JobRun r = run("");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.transcript.find("ZUT Menu Color Utility - "), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("Accessing C:\\MAIL\\Msg\\Bad.Sqd"), std::string::npos)
      << r.transcript;
  EXPECT_EQ(r.transcript.find(kMainPrompt), std::string::npos);
}

TEST_F(ColorSetup, FileWithoutAUsableRecordIsRefusedAndLeftAlone) {
  std::string wrong_case = record_bytes();
  // Turns the D of the marker "AttribData:" into a small letter. The marker is compared exactly,
  // unlike the file's name, which is found in any letter case.
  wrong_case[6] = 'd';
  // The third image puts the 48-byte record flush against the end of the file and then loses its
  // last two bytes, so the marker is there but the record is incomplete. The first has a whole
  // record that starts 100 bytes too early.
  struct Case {
    const char* what;
    std::string image;
  } cases[] = {
      {"record before byte 13000", menu_program(12900)},
      {"marker in other letter case", menu_program(kRecordAt, 14336, wrong_case)},
      {"record cut by the end of the file", menu_program(14336 - 48).substr(0, 14336 - 2)},
      {"file shorter than 13000 bytes", menu_program(100, 4096)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a station of its own, so the counts of temporary files and of starts begin at
    // zero. The x answers the "Press any key" prompt.
    StationFixture station;
    station.write("DAZUV.COM", c.image);
    EXPECT_EQ(station.run("x", {"-c"}), 0);
    const std::string& t = station.transcript();
    EXPECT_NE(t.find("DAZUV.COM holds no \"AttribData:\" color record from byte 13000 on .. "
                     "exiting ZUTCOLOR\nPress any key "),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find(kMainPrompt), std::string::npos);
    EXPECT_TRUE(same_bytes(station.read("DAZUV.COM"), c.image));
    EXPECT_EQ(station.fs.calls(FsStep::kCreateTemp), 0);
    EXPECT_TRUE(station.host.execs.empty());
  }
}

TEST_F(ColorSetup, FileOverOneMiBIsRefusedAndLeftAlone) {
  const std::string largest = menu_program(kRecordAt, 1024 * 1024);
  st.write("DAZUV.COM", largest);
  // Enough free memory for either image, so that the size limit decides and not the memory check.
  // Exactly 1048576 bytes are accepted; one byte more is refused.
  st.host.memory = 2 * 1024 * 1024;
  EXPECT_NE(run("\r\ry").transcript.find(kMainPrompt), std::string::npos);
  // The y was a save, so this also shows that an image of the largest size is written back whole.
  EXPECT_TRUE(same_bytes(st.read("DAZUV.COM"), largest));

  StationFixture larger;
  const std::string image = menu_program(kRecordAt, 1024 * 1024 + 1);
  larger.write("DAZUV.COM", image);
  larger.host.memory = 2 * 1024 * 1024;
  EXPECT_EQ(larger.run("\r\ry", {"-c"}), 0);
  EXPECT_NE(larger.transcript().find(
                "DAZUV.COM is larger than 1 MiB, too large for a menu program .. exiting ZUTCOLOR"),
            std::string::npos)
      << larger.transcript();
  EXPECT_TRUE(same_bytes(larger.read("DAZUV.COM"), image));
  EXPECT_EQ(larger.fs.calls(FsStep::kCreateTemp), 0);
}

TEST_F(ColorSetup, ImageAndReserveMustFitInFreeMemory) {
  // One byte short: the job wants room for the image and 2048 bytes on top of it. The second
  // station has exactly that much and gets as far as the main screen.
  st.host.memory = original.size() + 2047;
  const JobRun r = run("\r");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.transcript.find("Insufficient available memory .. exiting ZUTCOLOR\n"),
            std::string::npos);
  EXPECT_EQ(r.transcript.find(kMainPrompt), std::string::npos);

  StationFixture enough;
  enough.write("DAZUV.COM", original);
  enough.host.memory = original.size() + 2048;
  enough.run("", {"-c"});
  EXPECT_NE(enough.transcript().find(kMainPrompt), std::string::npos);
}

TEST(ColorSetupLoad, EveryCutOfASmallImageLoadsWithoutWriting) {
  // Below 13000 bytes no record can be found, so a stride suffices there.
  const std::string full = menu_program(13000, 13060);
  std::vector<std::size_t> lengths;
  for (std::size_t len = 0; len < 12990; len += 97) lengths.push_back(len);
  // From shortly before byte 13000 each length is tried, because this is where the marker and then
  // the fields come into the file one byte at a time.
  for (std::size_t len = 12990; len <= full.size(); ++len) lengths.push_back(len);
  StationFixture st;
  st.host.exec_result = Status::success();
  for (const std::size_t len : lengths) {
    SCOPED_TRACE(len);
    const std::string cut = full.substr(0, len);
    st.write("DAZUV.COM", cut);
    EXPECT_EQ(st.run("\r\rN", {"-c"}), 0);
    // The record starts at 13000 and is 48 bytes long, so 13048 is the first length that holds all
    // of it. At 13047 the last byte is missing and no main screen may appear.
    EXPECT_EQ(st.transcript().find(kMainPrompt) != std::string::npos, len >= 13048);
    EXPECT_TRUE(same_bytes(st.read("DAZUV.COM"), cut));
  }
  EXPECT_EQ(st.fs.calls(FsStep::kCreateTemp), 0);
}

TEST(ColorSetupSave, PickedColorsReachTheirFieldsOnY) {
  struct Case {
    const char* keys;  // from the main screen up to the quit question
    // Offset in the record and the three characters expected there. Backgrounds start at 12,
    // foregrounds at 24 and selectors at 36, with four bytes per menu: the foreground of menu 3 is
    // at 24 + 2 * 4 = 32.
    std::vector<std::pair<std::size_t, const char*>> fields;
  } cases[] = {
      {"1FA\x1b\r", {{24, "10 "}}},
      {"1BA\x1b\r", {{12, "2  "}}},  // a background above 7 is taken 8 lower
      {"1BF\x1b\r", {{12, "7  "}}},
      {"1B8\x1b\r", {{12, "0  "}}},
      {"2SF\x1b\r", {{40, "15 "}}},  // a selector is not
      {"3fbsc\x1b\x1b", {{32, "11 "}, {44, "12 "}}},
      {"1F9F\x1b\x1b\r", {{24, "9  "}}},  // Escape at the colour prompt stores nothing
      {"1F7\r2B5F6\r\r", {{24, "7  "}, {16, "5  "}, {28, "6  "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    StationFixture st;
    std::string expected = menu_program(kRecordAt);
    st.write("DAZUV.COM", expected);
    ::chmod((st.dir() + "/DAZUV.COM").c_str(), 0751);
    st.host.exec_result = Status::success();
    // The first y answers the quit question, the second the save question.
    EXPECT_EQ(st.run(std::string(c.keys) + "yy", {"-c"}), 0);
    for (const auto& [offset, text] : c.fields) expected = with_field(expected, offset, text);
    const std::string saved = st.read("DAZUV.COM");
    EXPECT_EQ(saved.size(), expected.size());
    EXPECT_TRUE(same_bytes(saved, expected));
    struct stat info {};
    ASSERT_EQ(::stat((st.dir() + "/DAZUV.COM").c_str(), &info), 0);
    // The save puts a new file in the place of the old one, so the mode has to be carried over
    // explicitly. 0751 is unlikely to come about by default.
    EXPECT_EQ(info.st_mode & 07777, 0751u);
    EXPECT_NE(st.transcript().find("Quit ZutColor? Y/N Yep!\n" + kSaveQuestion + "Saving!\n"),
              std::string::npos)
        << st.transcript();
    EXPECT_EQ(st.host.execs.size(), 1u);
    // The complete listing of the folder: a save leaves neither a temporary file nor a backup
    // behind.
    EXPECT_EQ(st.names(), (std::vector<std::string>{"DAZUV.COM", "MAIL.BAT", "Msg", "Msged.Cfg",
                                                    "Squish.Cfg", "Zut.Cfg", "zuttimer.bat"}));
  }
}

TEST_F(ColorSetup, SavingWithoutChangesWritesTheSameBytes) {
  EXPECT_EQ(run("\ryy").code, 0);
  EXPECT_TRUE(same_bytes(st.read("DAZUV.COM"), original));
  // The save is carried out even if no color was picked: the file is replaced once, with equal
  // contents.
  EXPECT_EQ(st.fs.calls(FsStep::kRename), 1);
  expect_started();
}

// Its permissions reach the disk with its bytes: given after the sync, a
// power cut could leave the menu program without its execute bit.
TEST_F(ColorSetup, TheMenuProgramGetsItsModeBeforeItsSync) {
  ASSERT_EQ(::chmod((st.dir() + "/DAZUV.COM").c_str(), 0750), 0);
  EXPECT_EQ(run("\ryy").code, 0);
  std::vector<std::string> steps;
  for (const std::string& call : st.fs.log()) {
    // A log entry is the name of the step, a blank and its arguments. The blank in the pattern
    // keeps out steps whose longer names merely begin with the same word. Comparing the whole list
    // shows the order and also that each step ran once.
    if (call.starts_with("copy_mode ") || call.starts_with("sync ")) {
      steps.push_back(call.substr(0, call.find(' ')));
    }
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"copy_mode", "sync"}));
  struct stat after {};
  ASSERT_EQ(::stat((st.dir() + "/DAZUV.COM").c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 0777, 0750u);
}

TEST(ColorSetupSave, AnythingButYLeavesTheFileAloneAndStartsTheMenuProgram) {
  struct Case {
    const char* keys;  // after a colour has been picked
    // In the last case Enter asks, x makes it ask again, N returns to the main screen and Enter
    // asks a third time; y then quits and n declines the save.
    int quits;         // times the quit question is asked
  } cases[] = {
      {"\ryN", 1},  {"\ryn", 1},      {"\rY\r", 1},    {"\ry\x1b", 1},
      {"\r\rn", 1}, {"\x1b\x1bn", 1}, {"\rxN\ryn", 3},  // x asks again; N goes back to the main
                                                        // screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.keys)));
    StationFixture st;
    const std::string image = menu_program(kRecordAt);
    st.write("DAZUV.COM", image);
    st.host.exec_result = Status::success();
    // A color is picked first so that there is a change to lose. Without one, a file saved by
    // mistake would look the same.
    EXPECT_EQ(st.run(std::string("1FA\x1b") + c.keys, {"-c"}), 0);
    EXPECT_TRUE(same_bytes(st.read("DAZUV.COM"), image));
    EXPECT_EQ(st.fs.calls(FsStep::kCreateTemp), 0);
    EXPECT_EQ(count(st.transcript(), "Quit ZutColor? Y/N "), c.quits);
    EXPECT_NE(st.transcript().find(kSaveQuestion + "Nope!\n"), std::string::npos)
        << st.transcript();
    EXPECT_EQ(st.host.execs.size(), 1u);
  }
}

TEST_F(ColorSetup, FailedStartBringsTheMainScreenBackWithTheImageLoaded) {
  st.host.exec_result = Status::failure(
      "cannot start " + st.dir() + "/DAZUV.COM: Exec format error", "Exec format error");
  ScriptedTerminal term("1FA\x1b\r\rn");
  EXPECT_EQ(st.run(term, {"-c"}), 0);
  // The terminal is handed over for the start and has to be taken back once after the failure, or
  // the main screen could not be drawn again.
  EXPECT_EQ(term.suspends(), 1);
  EXPECT_EQ(term.resumes(), 1);
  const Screen& screen = term.screen();
  // The line quotes the short reason, the second argument of the failure, and not the long message
  // with the station's path.
  EXPECT_EQ(screen.row_text(22),
            "Cannot start DAZUV.COM (Exec format error); DEZAZIV_SHELL can name an emulator");
  EXPECT_EQ(screen.at(1, 22).attr, 12);
  EXPECT_EQ(screen.at(79, 22).attr, 12);
  // The prompt ends in a blank that row_text does not return, so it is cut off before the
  // comparison.
  EXPECT_EQ(screen.row_text(20), kMainPrompt.substr(0, kMainPrompt.size() - 1));
  EXPECT_EQ(screen.row_text(9).substr(24, 16), "menus, quit/save");
  EXPECT_EQ(screen.at(1, 20).attr, 3);

  // A later quit asks the save question again and saves the picks made before.
  StationFixture again;
  again.write("DAZUV.COM", original);
  again.host.exec_result = Status::failure("cannot start: Exec format error", "Exec format error");
  // The n drops nothing from memory: after the failed start the foreground picked before is still
  // in the image, and the later y saves it along with the selector.
  EXPECT_EQ(again.run("1FA\x1b\r\rn1SB\x1b\r\ry", {"-c"}), 0);
  EXPECT_EQ(again.host.execs.size(), 2u);
  EXPECT_EQ(count(again.transcript(), kSaveQuestion), 2);
  EXPECT_TRUE(
      same_bytes(again.read("DAZUV.COM"), with_field(with_field(original, 24, "10 "), 36, "11 ")));
}

TEST_F(ColorSetup, FailedStartThroughTheShellNamesIt) {
  st.host.env["DEZAZIV_SHELL"] = "dosemu -dumb";
  st.host.exec_result =
      Status::failure("cannot start dosemu for /st: a path: with colons: No such file or directory",
                      "No such file or directory");
  ScriptedTerminal term("\r\rn");
  st.run(term, {"-c"});
  // The program is named without its options: "dosemu -dumb" appears as dosemu.
  EXPECT_EQ(term.screen().row_text(22),
            "Cannot start DAZUV.COM through dosemu (No such file or directory)");
}

TEST(ColorSetupSave, AFailedWriteIsReportedAndLeavesTheFileAsItWas) {
  struct Case {
    FsStep step;
    // Which call of the step fails. The first read of the file is the load, the second belongs to
    // the save and looks for changes made meanwhile, and the third reads the temporary file back
    // before the rename.
    int nth;
    int err;
    const char* reason;
  } cases[] = {
      {FsStep::kReadFile, 2, EIO, "cannot read "},
      {FsStep::kCreateTemp, 1, EACCES, "cannot create a temporary file in "},
      {FsStep::kWrite, 1, ENOSPC, "cannot write "},
      {FsStep::kSync, 1, EIO, "cannot flush "},
      {FsStep::kCopyMode, 1, EPERM, "cannot give "},
      {FsStep::kClose, 1, EDQUOT, "cannot finish writing "},
      {FsStep::kReadFile, 3, EIO, "cannot read back "},
      {FsStep::kRename, 1, EROFS, "cannot put "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(step_name(c.step)) + " #" + std::to_string(c.nth));
    StationFixture st;
    const std::string image = menu_program(kRecordAt);
    st.write("DAZUV.COM", image);
    const std::vector<std::string> before = st.names();
    st.fs.fail_at(c.step, c.nth, c.err);
    EXPECT_EQ(st.run("1FA\x1b\r\ry", {"-c"}), 0);
    const std::string& t = st.transcript();
    const std::size_t said = t.find("Saving!\n" + kNotSaved + "\nDAZUV.COM is unchanged: ");
    ASSERT_NE(said, std::string::npos) << t;
    // Searched from the failure report on, so that the same words earlier in the transcript cannot
    // satisfy the check.
    EXPECT_NE(t.find(c.reason, said), std::string::npos) << t;
    EXPECT_NE(t.find(std::strerror(c.err), said), std::string::npos) << t;
    EXPECT_TRUE(same_bytes(st.read("DAZUV.COM"), image));
    EXPECT_EQ(st.names(), before) << "no temporary file is left";
    // After a failed save the job ends without starting the menu program, unlike after a declined
    // one.
    EXPECT_TRUE(st.host.execs.empty());
  }
}

TEST_F(ColorSetup, WriteProtectedOrLockedMenuProgramIsNotSaved) {
  ::chmod((st.dir() + "/DAZUV.COM").c_str(), 0444);
  // A rename needs write permission on the folder, not on the file it replaces, so a read-only
  // file would not stop the save by itself. The job has to look at the permission before it
  // writes.
  JobRun r = run("1FA\x1b\r\ry");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.transcript.find(kNotSaved + "\nDAZUV.COM is write-protected\n"), std::string::npos)
      << r.transcript;
  expect_untouched();
  EXPECT_TRUE(st.host.execs.empty());

  StationFixture locked;
  locked.write("DAZUV.COM", original);
  PosixFileSystem fs;
  std::unique_ptr<DirLock> other;
  std::string error;
  // The lock belongs to "other", which has to stay alive until the job below has run. That job
  // then finds the folder locked, as it would beside a second run.
  ASSERT_EQ(fs.lock_dir(locked.dir(), &other, &error), LockResult::kLocked);
  EXPECT_EQ(locked.run("1FA\x1b\r\ry", {"-c"}), 0);
  EXPECT_NE(locked.transcript().find("Saving!\n\nThe station's files are being updated by another "
                                     "run of DEZAZIV; nothing was changed."),
            std::string::npos)
      << locked.transcript();
  EXPECT_TRUE(same_bytes(locked.read("DAZUV.COM"), original));
  EXPECT_TRUE(locked.host.execs.empty());
}

TEST_F(ColorSetup, UnflushedFolderIsAWarningAndTheMenuProgramStillStarts) {
  // By the time the folder is flushed the new file is already in place. The failure therefore
  // cannot be reported as "no changes made"; it gives a warning with one beep, and the job goes
  // on.
  st.fs.fail_at(FsStep::kSyncDir, 1, EIO);
  EXPECT_EQ(run("1FA\x1b\r\ry").code, 0);
  EXPECT_TRUE(same_bytes(st.read("DAZUV.COM"), with_field(original, 24, "10 ")));
  EXPECT_NE(st.transcript().find("could not be flushed to disk"), std::string::npos);
  EXPECT_EQ(st.beeps(), 1);
  expect_started();
}

TEST_F(ColorSetup, FileChangedWhileEditingIsNotOverwritten) {
  // A usable menu program as well, with its record at 13600. It is kept because its bytes differ
  // from those loaded, not because anything is wrong with it.
  const std::string newer = menu_program(kRecordAt + 100);
  const std::string path = st.dir() + "/DAZUV.COM";
  st.fs.on_call = [&](FsStep step, const std::string& p) {
    if (step == FsStep::kReadFile && p == path) st.write("DAZUV.COM", newer);
  };
  const JobRun r = run("1FA\x1b\r\ry");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.transcript.find(kNotSaved + "\nDAZUV.COM is unchanged: it was changed by another "
                                          "program while its colors were edited"),
            std::string::npos)
      << r.transcript;
  EXPECT_TRUE(same_bytes(st.read("DAZUV.COM"), newer));
  EXPECT_TRUE(st.host.execs.empty());
}

TEST_F(ColorSetup, MenuProgramGoneBeforeTheSaveIsReported) {
  // The first listing of the folder after the load is the save's.
  st.fs.on_call = [&](FsStep step, const std::string&) {
    if (step == FsStep::kListDir && st.fs.calls(FsStep::kListDir) == 2) {
      std::remove((st.dir() + "/DAZUV.COM").c_str());
    }
  };
  const JobRun r = run("1FA\x1b\r\ry");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.transcript.find(kNotSaved + "DAZUV.COM is no longer in the station folder.\n"),
            std::string::npos)
      << r.transcript;
  // The save must not create the file anew from the image in memory.
  EXPECT_FALSE(st.exists("DAZUV.COM"));
  EXPECT_TRUE(st.host.execs.empty());
}

TEST_F(ColorSetup, OutOfRangeValuesAreShownAsReadAndKeptUntilPicked) {
  std::string image = with_field(original, 12, "-3 ");  // background of menu 1
  image = with_field(image, 24, "200");                 // foreground
  image = with_field(image, 36, "abc");                 // selector
  st.write("DAZUV.COM", image);
  ScriptedTerminal term("1F");
  st.run(term, {"-c"});
  const Screen& s = term.screen();
  // Text that is not a number reads as 0, so "abc" is shown as Sl = 0, while 200 and -3 are shown
  // as they are.
  EXPECT_EQ(s.row_text(3).substr(42), "\xBA  Fg = 200   Bg = -3    Sl = 0   \xBA");
  // A color is cut down to the bits it has in the attribute: 200 = 12 * 16 + 8 leaves 8, and the
  // low three bits of -3 are 5. The attribute is 8 + 16 * 5 = 88.
  EXPECT_EQ(s.at(43, 1).attr, 8 + 16 * 5);   // 200 is DarkGray, -3 Magenta
  EXPECT_EQ(s.at(46, 6).attr, 0 + 16 * 5);   // the selector's letter
  EXPECT_EQ(s.at(51, 3).attr, 15 + 16 * 5);  // the numbers in White

  StationFixture picked;
  picked.write("DAZUV.COM", image);
  picked.host.exec_result = Status::success();
  EXPECT_EQ(picked.run("1FA\x1b\ryy", {"-c"}), 0);
  // The save writes the picked field alone. The "-3 " and "abc" stay in the file as they were and
  // are not replaced by the values shown or drawn for them.
  EXPECT_TRUE(same_bytes(picked.read("DAZUV.COM"), with_field(image, 24, "10 ")));
}

TEST_F(ColorSetup, SamplePanelFollowsEachPick) {
  // The keys end right after the pick, so the screen is examined while the attribute prompt of
  // menu 2 is still up. The panel has to show the new 12 without a save or a return to the main
  // screen.
  ScriptedTerminal term("2FC");
  st.run(term, {"-c"});
  const Screen& s = term.screen();
  EXPECT_EQ(s.row_text(2).substr(42), "\xBA              Menu 2             \xBA");
  EXPECT_EQ(s.row_text(3).substr(42), "\xBA  Fg = 12    Bg = 4     Sl = 10  \xBA");
  EXPECT_EQ(s.at(43, 1).attr, 12 + 16 * 4);
  EXPECT_EQ(s.row_text(20).substr(0, 49), "Change MENU 2 B)ackground F)oreground S)electors");
}

TEST_F(ColorSetup, OnlyTheirOwnKeysAnswerThePrompts) {
  // x at the main screen, q and an extended key whose scan code is 'S' (Del)
  // at the attribute prompt, G at the colour prompt: each only asks again.
  ScriptedTerminal term("x1q\x1b[3~FG");
  st.run(term, {"-c"});
  const std::string& t = term.transcript();
  // The counts follow the keys: x repeats the main prompt, q and Del bring the attribute prompt
  // from one to three, and G repeats the color prompt.
  EXPECT_EQ(count(t, kMainPrompt), 2) << t;
  EXPECT_EQ(count(t, "Change MENU 1 B)ackground"), 3) << t;
  EXPECT_EQ(count(t, "Choose a FOREGROUND color for menu 1 "), 2) << t;
  // If Del were taken for an S, the color prompt for the selector would appear. The attribute
  // prompt spells it "S)electors", so it does not match here.
  EXPECT_EQ(t.find("SELECTOR"), std::string::npos);
  EXPECT_TRUE(same_bytes(st.read("DAZUV.COM"), original));
}

TEST(ColorSetupKeys, CtrlCAtAnyKeyReadEndsTheJobWithCodeZero) {
  // Ctrl-C at the main screen, the attribute prompt, the color prompt, the quit question and the
  // save question, in this order. In the last case a color has been picked, which must be dropped.
  for (const char* keys : {"\x03", "1\x03", "1F\x03", "\r\x03", "1FA\x1b\r\r\x03"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(keys)));
    StationFixture st;
    const std::string image = menu_program(kRecordAt);
    st.write("DAZUV.COM", image);
    ScriptedTerminal term(keys);
    // These two keys would confirm the quit and the save if the job went on reading. Both have to
    // be left over.
    term.add_keys("yy");
    EXPECT_EQ(st.run(term, {"-c"}), 0);
    EXPECT_EQ(term.unread(), 2u);
    EXPECT_TRUE(same_bytes(st.read("DAZUV.COM"), image));
    EXPECT_TRUE(st.host.execs.empty());
  }
}

}  // namespace
}  // namespace dz::test
