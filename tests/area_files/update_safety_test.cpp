// The update of the three station files as a whole: one run at a time, an
// update cut short completed by the next run, leftovers cleared, protected
// files and backup links respected.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "area_files/removal_record.hpp"
#include "area_files/update_journal.hpp"
#include "platform/posix_file_system.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::FsStep;
using test::StationFixture;

const char* const kUnixLine =
    "EchoArea  UNIX         C:\\MAIL\\Msg\\UNIX      -$m200    2:250/0\r\n";

TEST(UpdateSafety, ASecondRunFindsTheLockHeldAndChangesNothing) {
  StationFixture st;
  st.bad_base({"UNIX"});
  const std::string squish = st.read("Squish.Cfg");
  PosixFileSystem fs;
  std::unique_ptr<DirLock> other;
  std::string error;
  ASSERT_EQ(fs.lock_dir(st.dir(), &other, &error), LockResult::kLocked);
  EXPECT_EQ(st.run("yy"), 0);
  EXPECT_NE(st.transcript().find("Squish.Cfg, Msged.Cfg and Mail.Bat are being updated by another "
                                 "run of DEZAZIV; nothing was changed."),
            std::string::npos)
      << st.transcript();
  EXPECT_EQ(st.read("Squish.Cfg"), squish);
  other.reset();
  EXPECT_EQ(st.run("yn"), 0);
  EXPECT_NE(st.read("Squish.Cfg").find(kUnixLine), std::string::npos);
}

// Another run's lock ends each job that would change the area files where it
// meets it, with code 0, nothing changed and nothing asked after the notice:
// at the start when a record of a cut-short update waits, or at the update.
TEST(UpdateSafety, EveryJobEndsOnAnotherRunsLockWithNothingChanged) {
  const std::string notice =
      "Squish.Cfg, Msged.Cfg and Mail.Bat are being updated by another run of DEZAZIV; nothing "
      "was changed.";
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* keys;
    bool cut_short_record;
  } cases[] = {
      {"orphan scan at its update", {}, "yy", false},
      {"manual entry at its update", {"-a"}, "unix\r\ry", false},
      {"removal at its rewrites", {"-x"}, "1\r\rny", false},
      {"orphan scan before it starts", {}, "yy", true},
      {"manual entry before it starts", {"-a"}, "unix\r\ry", true},
      {"limit editor before it starts", {"-s"}, " 1\r75\r\ry ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StationFixture st;
    st.bad_base({"UNIX"});
    if (c.cut_short_record) st.write(kJournalName, journal_text({{{"UNIX"}, "UNIX"}}));
    const std::string squish = st.read("Squish.Cfg"), msged = st.read("Msged.Cfg");
    PosixFileSystem fs;
    std::unique_ptr<DirLock> other;
    std::string error;
    ASSERT_EQ(fs.lock_dir(st.dir(), &other, &error), LockResult::kLocked);
    EXPECT_EQ(st.run(c.keys, c.args), 0);
    const std::string& t = st.transcript();
    const std::size_t at = t.find(notice);
    ASSERT_NE(at, std::string::npos) << t;
    EXPECT_EQ(t.find_first_not_of('\n', at + notice.size()), std::string::npos) << t.substr(at);
    if (c.cut_short_record) {
      EXPECT_EQ(t.find("EchoName"), std::string::npos) << "no job started";
    }
    EXPECT_EQ(st.read("Squish.Cfg"), squish);
    EXPECT_EQ(st.read("Msged.Cfg"), msged);
    EXPECT_EQ(st.exists(kJournalName), c.cut_short_record);
  }
}

// The orphan scan and the removal keep one file per backup, in the spelling
// the station has, or in one spelling on a fresh station.
TEST(UpdateSafety, EachBackupHasOneSpellingWhicheverJobWritesIt) {
  for (const char* existing : {"", "Mail.Bak"}) {
    SCOPED_TRACE(existing);
    StationFixture st;
    st.bad_base({"UNIX"});
    if (*existing != '\0') st.write(existing, "an older backup\r\n");
    ASSERT_EQ(st.run("yn"), 0);
    ASSERT_NE(st.read("Squish.Cfg").find(kUnixLine), std::string::npos);
    ASSERT_EQ(st.run("1\r\rny", {"-x"}), 0);
    std::vector<std::string> names;
    ASSERT_TRUE(st.real.list_dir(st.dir(), &names));
    for (const char* backup : {"squish.bak", "msged.bak", "mail.bak"}) {
      const auto count = std::count_if(names.begin(), names.end(),
                                       [&](const std::string& n) { return same_name(n, backup); });
      EXPECT_EQ(count, 1) << backup;
    }
    if (*existing != '\0') {
      EXPECT_TRUE(std::count(names.begin(), names.end(), existing));
    }
  }
}

// The orphan scan reads Squish.Cfg once for the tags it shows and once for
// the update, whose plan, rewrite and MAIL.BAT block all come from that read;
// each station file is looked up once per run, so the station directory is
// listed once per file not spelt as the table spells it, and once by the lock.
TEST(UpdateSafety, AnUpdateReadsSquishCfgOnceAndLooksUpEachFileOnce) {
  StationFixture st;
  st.bad_base({"UNIX"});
  ASSERT_EQ(st.run("yn"), 0);
  ASSERT_NE(st.read("Squish.Cfg").find(kUnixLine), std::string::npos);
  const std::vector<std::string>& log = st.fs.log();
  const auto count = [&](const std::string& call) {
    return std::count(log.begin(), log.end(), call);
  };
  EXPECT_EQ(count("read_file " + st.dir() + "/Squish.Cfg"), 2);
  // Squish.Cfg, Msged.Cfg, MAIL.BAT, their three backups, the two records,
  // and the lock's sweep for leftovers.
  EXPECT_EQ(count("list_dir " + st.dir()), 9);
}

// Killed after Squish.Cfg was written: the next run finds the record and
// completes Msged.Cfg and MAIL.BAT, though the tag now counts as configured.
TEST(UpdateSafety, AnUpdateCutShortIsCompletedByTheNextRun) {
  StationFixture killed;
  killed.bad_base({"UNIX"});
  const std::string msged = killed.read("Msged.Cfg"), mail = killed.read("MAIL.BAT");
  // The kill: the record is written and Squish.Cfg holds the area, nothing else.
  killed.write(kJournalName, journal_text({{{"UNIX"}, "UNIX"}}));
  std::string squish = killed.read("Squish.Cfg");
  squish.insert(squish.find("EchoArea  ZUT_SUPPORT"), kUnixLine);
  killed.write("Squish.Cfg", squish);
  killed.write(".dezaziv-Ab12Cd", "half a file");  // a temporary file it left

  EXPECT_EQ(killed.run("n"), 0);
  const std::string& t = killed.transcript();
  EXPECT_NE(t.find("An update of Squish.Cfg, Msged.Cfg and Mail.Bat was cut short; completing it:"),
            std::string::npos)
      << t;
  EXPECT_EQ(killed.read("Squish.Cfg"), squish);  // not added twice
  EXPECT_NE(killed.read("Msged.Cfg").find("C:\\MAIL\\Msg\\UNIX        UNIX\r\n"),
            std::string::npos);
  EXPECT_NE(killed.read("MAIL.BAT").find("SQPack  C:\\MAIL\\Msg\\UNIX\r\n"), std::string::npos);
  EXPECT_NE(killed.read("Msged.Cfg"), msged);
  EXPECT_NE(killed.read("MAIL.BAT"), mail);
  EXPECT_FALSE(killed.exists(kJournalName));
  EXPECT_FALSE(killed.exists(".dezaziv-Ab12Cd"));
  EXPECT_NE(t.find("* Already in Squish.Cfg: UNIX"), std::string::npos);
}

// Runs the update with keys; what another run leaves is left once, as the
// scan opens the bad-message base (after the start looked for records).
// Returns whether it was left.
bool leaves_at_scan(StationFixture& st, const char* keys, const std::function<void()>& leave) {
  bool left = false;
  st.fs.on_call = [&](FsStep step, const std::string& path) {
    if (left || step != FsStep::kOpenReader || path.find("Bad.Sqd") == std::string::npos) return;
    left = true;
    leave();
  };
  EXPECT_EQ(st.run(keys), 0);
  st.fs.on_call = nullptr;
  return left;
}

// A run killed while this one scanned and asked may leave its record after
// the start looked for one: the update completes it under its own lock
// before its record takes the place, so the killed run's area still reaches
// Msged.Cfg.
TEST(UpdateSafety, ARecordLeftWhileThisRunAskedIsCompletedBeforeItsOwn) {
  StationFixture st;
  st.bad_base({"UNIX"});
  const char* const kKilledLine =
      "EchoArea  FIDOTEST     C:\\MAIL\\Msg\\FIDOTEST  -$m200    2:250/0\r\n";
  const bool left = leaves_at_scan(st, "yn", [&] {
    st.write(kJournalName, journal_text({{{"FIDOTEST"}, "FIDOTEST"}}));
    std::string squish = st.read("Squish.Cfg");
    squish.insert(squish.find("EchoArea  ZUT_SUPPORT"), kKilledLine);
    st.write("Squish.Cfg", squish);
  });
  ASSERT_TRUE(left);
  const std::string& t = st.transcript();
  EXPECT_NE(t.find("An update of Squish.Cfg, Msged.Cfg and Mail.Bat was cut short; completing it:"),
            std::string::npos)
      << t;
  const std::string msged = st.read("Msged.Cfg");
  EXPECT_NE(msged.find("C:\\MAIL\\Msg\\FIDOTEST    FIDOTEST\r\n"), std::string::npos) << msged;
  EXPECT_NE(msged.find("C:\\MAIL\\Msg\\UNIX        UNIX\r\n"), std::string::npos) << msged;
  EXPECT_NE(st.read("Squish.Cfg").find(kUnixLine), std::string::npos);
  EXPECT_NE(st.read("MAIL.BAT").find("SQPack  C:\\MAIL\\Msg\\FIDOTEST\r\n"), std::string::npos);
  EXPECT_FALSE(st.exists(kJournalName));
}

// A record left meanwhile that cannot be completed keeps the update from
// starting, and the update says which change it waits for.
TEST(UpdateSafety, ARecordLeftThatCannotBeCompletedIsNamedByItsKind) {
  StationFixture st;
  st.bad_base({"UNIX"});
  const std::string squish = st.read("Squish.Cfg");
  const bool left = leaves_at_scan(st, "yn", [&] {
    st.write(kRemovalRecordName, removal_record_text({"C:\\MAIL\\Msg\\FIDONEWS"}));
    // The completion's first rewrite fails.
    st.fs.fail_at(FsStep::kCreateTemp, st.fs.calls(FsStep::kCreateTemp) + 1);
  });
  ASSERT_TRUE(left);
  const std::string& t = st.transcript();
  EXPECT_NE(t.find("No new areas are added until the removal cut short is complete."),
            std::string::npos)
      << t;
  EXPECT_EQ(st.read("Squish.Cfg"), squish);
  EXPECT_TRUE(st.exists(kRemovalRecordName));
  EXPECT_FALSE(st.exists(kJournalName));
}

TEST(UpdateSafety, ARecordNotWrittenByThisProgramIsReportedAndRemoved) {
  StationFixture st;
  st.bad_base({"UNIX"});
  const std::string msged = st.read("Msged.Cfg");
  st.write(kJournalName, "some other program's notes\r\n");
  EXPECT_EQ(st.run("n"), 0);
  EXPECT_NE(st.transcript().find("DEZAZIV.JNL of an update cut short cannot be read (not written "
                                 "by this program); it is removed."),
            std::string::npos)
      << st.transcript();
  EXPECT_FALSE(st.exists(kJournalName));
  EXPECT_EQ(st.read("Msged.Cfg"), msged);
}

TEST(UpdateSafety, JournalRoundTripAndRefusals) {
  const UpdatePlan u{{{"UNIX"}, "UNIX"},
                     {{"FIDONEWS.TEST", AreaLimit::of(500)}, "FIDOTEST"},
                     {{"LOCAL", AreaLimit::local()}, "LOCAL"},
                     {{"BIG", AreaLimit::no_size()}, "BIG"}};
  const std::optional<UpdatePlan> back = parse_journal(journal_text(u));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), u.size());
  for (std::size_t i = 0; i < u.size(); ++i) {
    EXPECT_EQ((*back)[i].area.tag, u[i].area.tag);
    EXPECT_EQ((*back)[i].area.limit, u[i].area.limit);
    EXPECT_EQ((*back)[i].base, u[i].base);
  }
  // The record keeps the form earlier runs wrote: the limit as a number.
  EXPECT_NE(journal_text(u).find("-2\tLOCAL\tLOCAL\r\n-1\tBIG\tBIG\r\n"), std::string::npos);
  const std::string whole = journal_text(u);
  for (std::size_t cut = 0; cut + 1 < whole.size(); ++cut) {
    const std::optional<UpdatePlan> part = parse_journal(whole.substr(0, cut));
    EXPECT_TRUE(!part || part->size() < u.size()) << cut;  // a cut record never passes as whole
  }
  EXPECT_FALSE(parse_journal("something else\r\n"));
  const std::string header = whole.substr(0, whole.find("\r\n") + 2);
  EXPECT_FALSE(parse_journal(header + "-3\tX\tX\r\n"));  // no limit choice of this program
  // The header alone is a record of no areas only with its line end, as
  // the removal's record is.
  EXPECT_TRUE(parse_journal(header) && parse_journal(header)->empty());
  EXPECT_FALSE(parse_journal(header.substr(0, header.size() - 2)));
}

TEST(UpdateSafety, WriteProtectedFilesAreLeftAlone) {
  StationFixture st;
  st.bad_base({"UNIX"});
  const std::string squish = st.read("Squish.Cfg");
  ASSERT_EQ(::chmod((st.dir() + "/Squish.Cfg").c_str(), 0444), 0);
  EXPECT_EQ(st.run("yy"), 0);
  EXPECT_NE(st.transcript().find("Squish.Cfg is write-protected"), std::string::npos);
  EXPECT_EQ(st.read("Squish.Cfg"), squish);
  EXPECT_FALSE(st.exists("squish.bak"));
  EXPECT_FALSE(st.exists(kJournalName));
}

TEST(UpdateSafety, ABackupLinkIsReplacedNotWrittenThrough) {
  StationFixture st;
  st.bad_base({"UNIX"});
  st.write("precious.txt", "keep me");
  ASSERT_EQ(::symlink("precious.txt", (st.dir() + "/squish.bak").c_str()), 0);
  const std::string squish = st.read("Squish.Cfg");
  EXPECT_EQ(st.run("yn"), 0);
  EXPECT_EQ(st.read("precious.txt"), "keep me");
  struct stat s {};
  ASSERT_EQ(::lstat((st.dir() + "/squish.bak").c_str(), &s), 0);
  EXPECT_TRUE(S_ISREG(s.st_mode));
  EXPECT_EQ(st.read("squish.bak"), squish);
}

}  // namespace
}  // namespace dz
