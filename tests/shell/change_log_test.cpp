// The change log as the jobs write it: one entry per change at the point of
// the change, appended to what the log holds, and a log that cannot be
// written said once without stopping the job.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "area_files/removal_record.hpp"
#include "area_files/update_journal.hpp"
#include "color/menu_program_fixture.hpp"
#include "platform/posix_file_system.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::FsStep;
using test::StationFixture;

// The fixture's clock stands at 15 Jan 2027 08:00:00, in UTC.
const std::string kAt = " 15 Jan 08:00:00 DZZV ";

// Splits the log at each newline. Empty text gives no lines, and a last line without its newline
// still counts, so a comparison through this helper cannot tell whether the log ends in one.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Builds the expected lines from a mark and a text, for example '+' and "Area ONE added" give "+
// 15 Jan 08:00:00 DZZV Area ONE added". The time is the same in every line, so it serves only runs
// in which the clock does not move. In these tests '+' goes with a change made, '!' with a file or
// job held up by protection, an error or another run, and ':' with a file that is missing or in CR
// form.
std::vector<std::string> entries(std::initializer_list<std::pair<char, std::string>> list) {
  std::vector<std::string> out;
  for (const auto& [mark, text] : list) out.push_back(std::string(1, mark) + kAt + text);
  return out;
}

TEST(ChangeLog, EveryAreaAddedByTheOrphanScanIsAppended) {
  StationFixture st;
  const std::string earlier = "+ 14 Jan 22:00:00 SQSH an earlier line\n";
  st.write("../../dezaziv.log", earlier);
  st.bad_base({"FIDONEWS.TEST", "UNIX", "FIDONEWS"});
  EXPECT_EQ(st.run("", {"--yes"}), 1);
  EXPECT_EQ(st.log(), earlier + "+" + kAt +
                          "Area FIDONEWS.TEST added: base FIDOTEST, limit -$m200\n" + "+" + kAt +
                          "Area UNIX added: base UNIX, limit -$m200\n");
  EXPECT_EQ(st.fs.calls(FsStep::kAppendLine), 1) << "the lines of one rewrite in one write";
}

// Each write is synced before the job goes on, and a log that the write made
// has its name synced in its directory: after a power cut no line is lost
// and none reads as NUL bytes.
TEST(ChangeLog, EveryWriteIsSyncedAndANewLogsNameToo) {
  StationFixture st;
  st.bad_base({"FIDONEWS.TEST", "UNIX"});
  std::filesystem::remove(st.dir() + "/Msged.Cfg");
  EXPECT_EQ(st.run("", {"--yes"}), 1);
  ASSERT_EQ(lines_of(st.log()).size(), 3u) << st.log();
  const std::string log = st.host.env["DEZAZIV_LOG"];
  std::vector<std::string> around_the_log;
  for (const std::string& call : st.fs.log()) {
    if (call.ends_with(log) || call == "sync_dir " + log.substr(0, log.rfind('/'))) {
      around_the_log.push_back(call);
    }
  }
  EXPECT_EQ(around_the_log, (std::vector<std::string>{"append_line " + log, "sync_file " + log,
                                                      "sync_dir " + log.substr(0, log.rfind('/')),
                                                      "append_line " + log, "sync_file " + log}));

  // A sync that fails is a log that cannot be written, said once.
  StationFixture unsynced;
  unsynced.bad_base({"UNIX"});
  unsynced.fs.fail_at(FsStep::kSyncFile, 1, EIO);
  EXPECT_EQ(unsynced.run("", {"--yes"}), 1);
  EXPECT_NE(unsynced.errors().find("The log cannot be written (cannot sync_file "),
            std::string::npos)
      << unsynced.errors();
}

TEST(ChangeLog, InTheStationDirectoryUnlessDezazivLogNamesAnother) {
  StationFixture st;
  // Without the variable the log falls back to dezaziv.log, read below by a name relative to the
  // station directory.
  st.host.env.erase("DEZAZIV_LOG");
  st.bad_base({"UNIX"});
  EXPECT_EQ(st.run("", {"--yes"}), 1);
  EXPECT_EQ(lines_of(st.read("dezaziv.log")),
            entries({{'+', "Area UNIX added: base UNIX, limit -$m200"}}));

  // A log of another spelling is the same file, as every station file is.
  StationFixture upper;
  upper.host.env.erase("DEZAZIV_LOG");
  upper.write("DEZAZIV.LOG", "");
  upper.bad_base({"UNIX"});
  EXPECT_EQ(upper.run("", {"--yes"}), 1);
  // This fails only if a second file in lower case took the entry and left DEZAZIV.LOG empty.
  EXPECT_FALSE(upper.exists("dezaziv.log") && upper.read("DEZAZIV.LOG").empty());
  EXPECT_EQ(lines_of(upper.read("DEZAZIV.LOG")).size(), 1u);

  // A relative name is taken from the station directory.
  StationFixture relative;
  relative.host.env["DEZAZIV_LOG"] = "Msg/changes.log";
  relative.bad_base({"UNIX"});
  EXPECT_EQ(relative.run("", {"--yes"}), 1);
  EXPECT_EQ(lines_of(relative.read("Msg/changes.log")).size(), 1u);
}

TEST(ChangeLog, FilesLeftUnchangedWithTheirReason) {
  StationFixture st;
  st.bad_base({"UNIX"});
  ::chmod((st.dir() + "/Msged.Cfg").c_str(), 0444);
  EXPECT_EQ(st.run("yn"), 0);
  EXPECT_EQ(lines_of(st.log()),
            entries({{'+', "Area UNIX added: base UNIX, limit -$m200"},
                     {'!', "Msged.Cfg left unchanged: it is write-protected"}}));

  StationFixture missing;
  missing.bad_base({"UNIX"});
  std::filesystem::remove(missing.dir() + "/Msged.Cfg");
  std::filesystem::remove(missing.dir() + "/MAIL.BAT");
  EXPECT_EQ(missing.run("", {"--yes"}), 1);
  EXPECT_EQ(lines_of(missing.log()), entries({{'+', "Area UNIX added: base UNIX, limit -$m200"},
                                              {':', "Msged.Cfg left unchanged: it is missing"},
                                              {':', "Mail.Bat left unchanged: it is missing"}}));

  StationFixture cr;
  cr.bad_base({"UNIX"});
  cr.write("Squish.Cfg", "EchoArea  FIDONEWS  C:\\MAIL\\Msg\\FIDONEWS  -$m200\r");
  EXPECT_EQ(cr.run("", {"--yes"}), 0);
  EXPECT_EQ(lines_of(cr.log()),
            entries({{':',
                      "Squish.Cfg left unchanged: its lines end in CR alone, which the "
                      "station's tools do not read"}}));

  StationFixture failed;
  failed.bad_base({"UNIX"});
  failed.fs.fail_at(FsStep::kRename, 2, ENOSPC);  // the new Squish.Cfg into place
  EXPECT_EQ(failed.run("", {"--yes"}), 2);
  const std::vector<std::string> got = lines_of(failed.log());
  ASSERT_EQ(got.size(), 1u) << failed.log();
  EXPECT_TRUE(got[0].starts_with("!" + kAt + "Squish.Cfg left unchanged: ")) << got[0];

  // A record that cannot be written first is a failure, not a file left on purpose.
  StationFixture unrecorded;
  unrecorded.bad_base({"UNIX"});
  unrecorded.fs.fail_at(FsStep::kRename, 1, ENOSPC);  // the record into place
  EXPECT_EQ(unrecorded.run("", {"--yes"}), 2);
  const std::vector<std::string> logged = lines_of(unrecorded.log());
  ASSERT_EQ(logged.size(), 1u) << unrecorded.log();
  EXPECT_TRUE(logged[0].starts_with(
      "!" + kAt + "Squish.Cfg left unchanged: the update could not be recorded first: "))
      << logged[0];
}

TEST(ChangeLog, AnotherRunHoldingTheStation) {
  StationFixture st;
  st.bad_base({"UNIX"});
  PosixFileSystem fs;
  // The lock lives as long as this pointer, so it is held through the whole run below. It is
  // declared after fs and is therefore released before fs goes away.
  std::unique_ptr<DirLock> other;
  std::string error;
  ASSERT_EQ(fs.lock_dir(st.dir(), &other, &error), LockResult::kLocked);
  EXPECT_EQ(st.run("", {"--yes"}), 0);
  // The entry is written although the station is locked: appending to the log does not wait for
  // the lock.
  EXPECT_EQ(lines_of(st.log()), entries({{'!',
                                          "Squish.Cfg, Msged.Cfg and Mail.Bat are being "
                                          "updated by another run; nothing was changed"}}));
}

TEST(ChangeLog, AnUpdateCutShortIsCompletedByTheNextRun) {
  StationFixture st;
  const UpdatePlan cut = {{{"UNIX"}, "UNIX"}};
  st.write(kJournalName, journal_text(cut));
  // No Bad.Sqd: the scan itself has nothing to do, but Squish.Cfg gained
  // the area, so a toss is due.
  EXPECT_EQ(st.run("", {"--yes"}), 1);
  EXPECT_EQ(lines_of(st.log()),
            entries({{'+', "Area UNIX added: base UNIX, limit -$m200"},
                     {'+',
                      "Completed the update of Squish.Cfg, Msged.Cfg and Mail.Bat an "
                      "earlier run cut short: UNIX"}}));
}

// A run cut short after its Squish.Cfg was in place, before the lines of its
// changes reached the log: the completion names what it completes, and the
// lines of the areas already in Squish.Cfg are not written a second time.
TEST(ChangeLog, ACompletionNamesTheAreasItCompletes) {
  StationFixture st;
  st.write("Squish.Cfg", st.read("Squish.Cfg") + "EchoArea UNIX C:\\MAIL\\Msg\\UNIX -$m200\r\n");
  st.write(kJournalName, journal_text({{{"UNIX"}, "UNIX"}, {{"FIDONEWS.TEST"}, "FIDOTEST"}}));
  EXPECT_EQ(st.run("", {"--yes"}), 1);
  EXPECT_EQ(lines_of(st.log()),
            entries({{'+', "Area FIDONEWS.TEST added: base FIDOTEST, limit -$m200"},
                     {'+',
                      "Completed the update of Squish.Cfg, Msged.Cfg and Mail.Bat an "
                      "earlier run cut short: UNIX, FIDONEWS.TEST"}}));

  StationFixture removal;
  const std::string squish = removal.read("Squish.Cfg");
  const std::string line = "EchoArea  FIDONEWS";
  const std::size_t at = squish.find(line);
  ASSERT_NE(at, std::string::npos) << squish;
  removal.write("Squish.Cfg", squish.substr(0, at) + squish.substr(squish.find('\n', at) + 1));
  removal.write(kRemovalRecordName, removal_record_text({"C:\\MAIL\\Msg\\FIDONEWS"}));
  EXPECT_EQ(removal.run("", {"--yes"}), 0);
  EXPECT_EQ(lines_of(removal.log()),
            entries({{'+',
                      "Completed the removal of areas from Squish.Cfg, Msged.Cfg and Mail.Bat an "
                      "earlier run cut short: C:\\MAIL\\Msg\\FIDONEWS"}}));
}

TEST(ChangeLog, ManualEntryWithItsLimits) {
  StationFixture st;
  // The empty line ends the list and y confirms it. A plain tag takes the default limit of 200, *
  // makes a local area without a limit, /0 means no limit and /75 gives -$m75. Tags typed in lower
  // case are logged in capitals.
  EXPECT_EQ(st.run("one\rloc*\rnosz/0\rlim/75\r\ry ", {"-a"}), 0);
  EXPECT_EQ(lines_of(st.log()),
            entries({{'+', "Area ONE added: base ONE, limit -$m200"},
                     {'+', "Area LOC added: base LOC, limit none (a local area)"},
                     {'+', "Area NOSZ added: base NOSZ, limit none"},
                     {'+', "Area LIM added: base LIM, limit -$m75"}}))
      << st.transcript();
}

TEST(ChangeLog, LimitsChangedWithOldAndNew) {
  StationFixture st;
  // Area 3 gets 50 and then area 1 gets 0. The entries follow the order of the areas, not of the
  // typing, and a limit of 0 is shown as -$m with no number.
  EXPECT_EQ(st.run(" 3\r50\r1\r0\r\ry ", {"-s"}), 0);
  EXPECT_EQ(lines_of(st.log()), entries({{'+', "Limit of FIDONEWS changed: -$m200 to -$m"},
                                         {'+', "Limit of LOCAL.CHAT changed: -$m100 to -$m50"}}));
}

TEST(ChangeLog, AreasRemovedWithTheFilesDeleted) {
  StationFixture st;
  st.write("Msg/FIDONEWS.SQD", "d");
  st.write("Msg/fidonews.sqi", "i");
  // The files on disk differ in case, but the log names them in DOS form and capitals. LOCAL.CHAT
  // has no base files here, so its entry says that none were deleted.
  EXPECT_EQ(st.run("3\r1\r\ryy ", {"-x"}), 0);
  EXPECT_EQ(
      lines_of(st.log()),
      entries({{'+',
                "Area FIDONEWS removed (C:\\MAIL\\Msg\\FIDONEWS); files deleted: "
                "C:\\MAIL\\Msg\\FIDONEWS.SQD C:\\MAIL\\Msg\\FIDONEWS.SQI"},
               {'+', "Area LOCAL.CHAT removed (C:\\MAIL\\Msg\\LOCAL_CH); no files deleted"}}));

  // A Squish.Cfg that keeps its lines keeps its areas: nothing is removed.
  StationFixture kept;
  ::chmod((kept.dir() + "/Squish.Cfg").c_str(), 0444);
  // The n keeps the message files and does not call off the removal; the write protection alone
  // does that.
  EXPECT_EQ(kept.run("1\r\rny ", {"-x"}), 0);
  EXPECT_EQ(
      lines_of(kept.log()),
      entries({{'!', "Nothing was removed: Squish.Cfg left unchanged: it is write-protected"}}));
}

TEST(ChangeLog, PollAndRequestFilesWritten) {
  StationFixture st;
  std::filesystem::create_directories(st.dir() + "/Outbound");
  // The file name is net and node in hex, four digits each: 246 is 00f6 and 802 is 0322. The crash
  // poll goes to a .clo file. The request writes its .req file and then a normal poll in a .flo
  // file, so two jobs give three entries.
  EXPECT_EQ(st.run("P246/802\rCyR246/802\rNFILES\rn", {"-p"}), 0);
  EXPECT_EQ(lines_of(st.log()),
            entries({{'+', "Poll of 246/802 written: crash, C:\\MAIL\\Outbound\\00f60322.clo"},
                     {'+',
                      "Request of 246/802 written: request, "
                      "C:\\MAIL\\Outbound\\00f60322.req, line FILES"},
                     {'+', "Poll of 246/802 written: normal, C:\\MAIL\\Outbound\\00f60322.flo"}}))
      << st.transcript();
}

TEST(ChangeLog, PollScheduleAndMenuColorsSaved) {
  StationFixture timer;
  // One time, an empty line to end the list, then S to save.
  EXPECT_EQ(timer.run("09:30\r\rS", {"-t"}), 0);
  EXPECT_EQ(lines_of(timer.log()), entries({{'+', "Poll schedule saved: 1 time"}}));

  StationFixture color;
  color.write("DAZUV.COM", test::menu_program(13500));
  color.host.exec_result = Status::success();
  EXPECT_EQ(color.run("1FA\x1b\ryy", {"-c"}), 0);
  // The colour setup's banner pauses for a second first.
  EXPECT_EQ(color.log(), "+ 15 Jan 08:00:01 DZZV Colors of the menu saved in DAZUV.COM\n");
}

// The station's files come first: the job does all it does without a log,
// and says once that there is none.
TEST(ChangeLog, ALogThatCannotBeWrittenIsSaidOnceAndTheJobGoesOn) {
  StationFixture st;
  st.host.env["DEZAZIV_LOG"] = st.dir() + "/no/such/dir/dezaziv.log";
  st.bad_base({"FIDONEWS.TEST", "UNIX"});
  std::filesystem::remove(st.dir() + "/Msged.Cfg");  // a second entry, written on its own
  EXPECT_EQ(st.run("", {"--yes"}), 1);
  EXPECT_NE(st.read("Squish.Cfg").find("EchoArea  UNIX "), std::string::npos);
  // With nobody at the keyboard the warning is a failure on standard error.
  const std::string warning = "dezaziv: The log cannot be written (";
  const std::size_t first = st.errors().find(warning);
  ASSERT_NE(first, std::string::npos) << st.errors();
  EXPECT_EQ(st.errors().find(warning, first + 1), std::string::npos) << st.errors();
  EXPECT_NE(st.errors().find("; the run goes on without it.\n"), std::string::npos);
  EXPECT_EQ(st.fs.calls(FsStep::kAppendLine), 2) << "every entry is still tried";

  StationFixture keyboard;
  keyboard.host.env["DEZAZIV_LOG"] = st.host.env["DEZAZIV_LOG"];
  keyboard.bad_base({"UNIX"});
  EXPECT_EQ(keyboard.run("yy"), 1);
  const std::size_t said = keyboard.transcript().find(warning.substr(9));
  ASSERT_NE(said, std::string::npos) << keyboard.transcript();
  EXPECT_NE(keyboard.transcript().find("Proceed with message TOSS? y/n", said), std::string::npos);
}

}  // namespace
}  // namespace dz
