// `dezaziv --yes`: the answers are Y and no key is read; standard output
// holds only what the run changed, standard error every failure, and the
// exit code tells cron and systemd: 1 toss again, 2 a failure, else 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "area_files/update_journal.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/quiet_terminal.hpp"
#include "shell/dezaziv.hpp"
#include "support/area_files_snapshot.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::AreaFilesSnapshot;
using test::FsStep;
using test::StationFixture;

const std::string kUnixAdded = "Area UNIX added: base UNIX, limit -$m200\n";

class Unattended : public ::testing::Test {
 protected:
  // The code, and the run said nothing on either stream.
  int silent_run() {
    const int code = st.run("", {"--yes"});
    EXPECT_EQ(st.transcript(), "");
    EXPECT_EQ(st.errors(), "");
    return code;
  }

  StationFixture st;
  AreaFilesSnapshot before{st};
};

// With no key to read, the run changes what the keys Y and Y change at the
// keyboard, and says only that.
TEST_F(Unattended, AddsWhatTheKeyboardAddsAndSaysOnlyWhatChanged) {
  StationFixture keyboard;
  for (StationFixture* s : {&st, &keyboard}) s->bad_base({"FIDONEWS.TEST", "UNIX", "FIDONEWS"});
  ASSERT_EQ(keyboard.run("YY"), 1);

  // Keys waiting on the input are never read: the answers stay Y.
  EXPECT_EQ(st.run("nn", {"--yes"}), 1);
  EXPECT_EQ(st.transcript(),
            "Area FIDONEWS.TEST added: base FIDOTEST, limit -$m200\n" + kUnixAdded);
  EXPECT_EQ(st.errors(), "");
  for (const char* name : {"Squish.Cfg", "Msged.Cfg", "MAIL.BAT"}) {
    EXPECT_EQ(st.read(name), keyboard.read(name)) << name;
  }

  // Missing files are left as they are and say why.
  StationFixture missing;
  missing.bad_base({"UNIX"});
  std::filesystem::remove(missing.dir() + "/Msged.Cfg");
  EXPECT_EQ(missing.run("", {"--yes"}), 1);
  EXPECT_EQ(missing.transcript(), kUnixAdded + "Msged.Cfg left unchanged: it is missing\n");
}

// What comes back on every run while its messages stay in the bad base is
// not said again and again: such a run prints nothing at all.
TEST_F(Unattended, NothingChangedAndNothingFailedPrintsNothing) {
  EXPECT_EQ(silent_run(), 0);  // no bad base yet

  st.bad_base({});
  EXPECT_EQ(silent_run(), 0);

  st.write("Squish.Cfg", before.squish + "NetArea  NETMAIL  C:\\MAIL\\Msg\\NETMAIL\r\n");
  before = AreaFilesSnapshot{st};
  st.bad_base({"FIDONEWS", "NETMAIL", "BAD;TAG", "~DELETED"});
  EXPECT_EQ(silent_run(), 0);
  before.expect_unchanged();
  EXPECT_EQ(st.log(), "");

  // Another run holding the station does the work.
  st.bad_base({"UNIX"});
  PosixFileSystem fs;
  std::unique_ptr<DirLock> other;
  std::string error;
  ASSERT_EQ(fs.lock_dir(st.dir(), &other, &error), LockResult::kLocked);
  EXPECT_EQ(silent_run(), 0);
  before.expect_unchanged();
  EXPECT_NE(st.log().find("being updated by another run"), std::string::npos) << "still logged";
}

// Each failure that leaves the areas out is a reason on standard error, a
// line of the log and exit code 2.
TEST_F(Unattended, FailuresEndWithTwoAndTheirReason) {
  const auto expect_failure = [](StationFixture& s, const std::string& reason) {
    EXPECT_EQ(s.run("", {"--yes"}), 2) << reason;
    EXPECT_NE(s.errors().find("dezaziv: " + reason), std::string::npos) << s.errors();
    EXPECT_EQ(s.transcript(), "") << reason;
    EXPECT_NE(s.log().find("! "), std::string::npos) << reason;
    EXPECT_NE(s.log().find(reason), std::string::npos) << s.log();
  };
  StationFixture no_zut;
  std::remove((no_zut.dir() + "/Zut.Cfg").c_str());
  expect_failure(no_zut, "Zut.Cfg open failed");

  StationFixture short_zut;
  short_zut.write("Zut.Cfg", "COLOR\r\n");
  expect_failure(short_zut, "Zut.Cfg");

  StationFixture base_dir;
  std::filesystem::create_directories(base_dir.dir() + "/Msg/Bad.Sqd");
  expect_failure(base_dir, "Open C:\\MAIL\\Msg\\Bad.Sqd failed: ");

  StationFixture unreadable;
  unreadable.bad_base({"UNIX"});
  unreadable.fs.fail_at(FsStep::kOpenReader, 1, EACCES);
  expect_failure(unreadable, "Open C:\\MAIL\\Msg\\Bad.Sqd failed: ");

  StationFixture unlockable;
  unlockable.bad_base({"UNIX"});
  unlockable.fs.refuse_lock = "cannot create DEZAZIV.LCK: Read-only file system";
  expect_failure(unlockable, "The station directory could not be locked");

  StationFixture failed;
  failed.bad_base({"UNIX"});
  failed.fs.fail_at(FsStep::kRename, 2, ENOSPC);  // the new Squish.Cfg into place
  expect_failure(failed, "Squish.Cfg left unchanged: ");

  StationFixture protect;
  protect.bad_base({"UNIX"});
  ASSERT_EQ(::chmod((protect.dir() + "/Squish.Cfg").c_str(), 0444), 0);
  expect_failure(protect, "Squish.Cfg left unchanged: it is write-protected");

  StationFixture gone;
  gone.bad_base({"UNIX"});
  std::filesystem::remove(gone.dir() + "/Squish.Cfg");
  expect_failure(gone, "Squish.Cfg left unchanged: it is missing");
}

// Once Squish.Cfg holds new areas a toss is due, whatever failed after it:
// the record heals the rest, and the failure is said.
TEST_F(Unattended, AreasInSquishCfgTossAgainEvenWhenALaterStepFailed) {
  st.bad_base({"UNIX"});
  ASSERT_EQ(::chmod((st.dir() + "/Msged.Cfg").c_str(), 0444), 0);
  EXPECT_EQ(st.run("", {"--yes"}), 1);
  EXPECT_EQ(st.transcript().substr(0, kUnixAdded.size()), kUnixAdded);
  EXPECT_EQ(st.errors(), "dezaziv: Msged.Cfg left unchanged: it is write-protected\n");

  // A record completed at the start puts areas in Squish.Cfg: toss again,
  // though the scan finds nothing and the bad base is not even there.
  StationFixture cut;
  cut.write(kJournalName, journal_text({{{"UNIX"}, "UNIX"}}));
  EXPECT_EQ(cut.run("", {"--yes"}), 1);
  EXPECT_EQ(cut.transcript(), kUnixAdded +
                                  "Completed the update of Squish.Cfg, Msged.Cfg and Mail.Bat an "
                                  "earlier run cut short: UNIX\n");

  StationFixture cut_then_failed;
  cut_then_failed.write(kJournalName, journal_text({{{"UNIX"}, "UNIX"}}));
  std::filesystem::create_directories(cut_then_failed.dir() + "/Msg/Bad.Sqd");
  EXPECT_EQ(cut_then_failed.run("", {"--yes"}), 1);
  EXPECT_NE(cut_then_failed.errors().find("Bad.Sqd failed"), std::string::npos);
}

TEST_F(Unattended, AFileLeftAsItIsOnPurposeIsSaidWithCodeZero) {
  st.bad_base({"UNIX"});
  const std::string cr_only = "EchoArea  FIDONEWS  C:\\MAIL\\Msg\\FIDONEWS  -$m200\r";
  st.write("Squish.Cfg", cr_only);
  EXPECT_EQ(st.run("", {"--yes"}), 0);
  EXPECT_EQ(st.transcript(),
            "Squish.Cfg left unchanged: its lines end in CR alone, which the station's tools do "
            "not read\n");
  EXPECT_EQ(st.errors(), "");
  EXPECT_EQ(st.read("Squish.Cfg"), cr_only);
  EXPECT_EQ(st.read("Msged.Cfg"), before.msged);
}

// The quiet device, and a record of every key wait: how many calls the file
// system had had when it came. A wait meets the end of input, as on the
// quiet device, so the run ends there.
class KeyWaitRecorder final : public Terminal {
 public:
  explicit KeyWaitRecorder(StationFixture& st)
      : st_(st), quiet_([](std::string_view) {}, [](std::string_view) {}) {}

  void write_text(std::string_view text) override { quiet_.write_text(text); }
  void present(const Screen& screen) override { quiet_.present(screen); }
  void beep() override { quiet_.beep(); }
  void cursor_shape(int first, int last) override { quiet_.cursor_shape(first, last); }
  int read_byte(int timeout_ms) override {
    waits.push_back(st_.fs.log().size());
    return quiet_.read_byte(timeout_ms);
  }
  bool is_transcript() const override { return quiet_.is_transcript(); }
  void suspend() override { quiet_.suspend(); }
  void resume() override { quiet_.resume(); }

  std::vector<std::size_t> waits;

 private:
  StationFixture& st_;
  QuietTerminal quiet_;
};

// Every way through the scan with nobody at the keyboard gets as far as its
// last change of a file before any key is waited for: a wait meets the end
// of input, and would end the run short of it.
TEST(UnattendedKeys, NoPathWaitsForAKeyBeforeItsLastChange) {
  const struct Case {
    const char* name;
    std::function<void(StationFixture&)> arrange;
    int code;
    std::function<void(StationFixture&, const AreaFilesSnapshot&)> check;
  } cases[] = {
      {"added", [](StationFixture& s) { s.bad_base({"UNIX"}); }, 1,
       [](StationFixture& s, const AreaFilesSnapshot& before) {
         EXPECT_NE(s.read("Squish.Cfg"), before.squish);
         EXPECT_NE(s.read("Msged.Cfg"), before.msged);
         EXPECT_NE(s.read("MAIL.BAT"), before.mail);
       }},
      {"no bad base", [](StationFixture&) {}, 0,
       [](StationFixture&, const AreaFilesSnapshot& before) { before.expect_unchanged(); }},
      {"nothing to do", [](StationFixture& s) { s.bad_base({}); }, 0,
       [](StationFixture&, const AreaFilesSnapshot& before) { before.expect_unchanged(); }},
      {"no new area",
       [](StationFixture& s) {
         s.bad_base({"FIDONEWS", "BAD;TAG"});
       },
       0, [](StationFixture&, const AreaFilesSnapshot& before) { before.expect_unchanged(); }},
      {"update failed",
       [](StationFixture& s) {
         s.bad_base({"UNIX"});
         s.fs.fail_at(FsStep::kRename, 2, ENOSPC);
       },
       2, [](StationFixture&, const AreaFilesSnapshot& before) { before.expect_unchanged(); }},
      {"a file passed over",
       [](StationFixture& s) {
         s.bad_base({"UNIX"});
         ASSERT_EQ(::chmod((s.dir() + "/Msged.Cfg").c_str(), 0444), 0);
       },
       1,
       [](StationFixture& s, const AreaFilesSnapshot& before) {
         EXPECT_NE(s.read("MAIL.BAT"), before.mail);
         EXPECT_EQ(s.read("Msged.Cfg"), before.msged);
       }},
      {"completion",
       [](StationFixture& s) {
         s.write(kJournalName, journal_text({{{"UNIX"}, "UNIX"}}));
       },
       1,
       [](StationFixture& s, const AreaFilesSnapshot& before) {
         EXPECT_NE(s.read("MAIL.BAT"), before.mail);
         EXPECT_FALSE(s.exists(kJournalName));
       }},
      {"completion, then nothing to do",
       [](StationFixture& s) {
         s.write(kJournalName, journal_text({{{"UNIX"}, "UNIX"}}));
         s.bad_base({});
       },
       1,
       [](StationFixture& s, const AreaFilesSnapshot& before) {
         EXPECT_NE(s.read("MAIL.BAT"), before.mail);
         EXPECT_FALSE(s.exists(kJournalName));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationFixture st;
    const AreaFilesSnapshot before{st};
    c.arrange(st);
    KeyWaitRecorder term(st);
    Console con(term, st.clock);
    RunContext ctx{con, st.fs, st.host, st.clock, st.dir()};
    EXPECT_EQ(run(ctx, read_arguments({"--yes"})), c.code);
    c.check(st, before);
    // The run ends at its first wait: nothing reaches the disk after it.
    EXPECT_LE(term.waits.size(), 1u);
    for (const std::size_t calls : term.waits) EXPECT_EQ(calls, st.fs.log().size());
  }
}

// A job that needs answers is refused in either order, before Zut.Cfg is read.
TEST_F(Unattended, JobSwitchesAreRefusedOnStandardErrorWithTwo) {
  std::remove((st.dir() + "/Zut.Cfg").c_str());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--yes", "-x"}, std::vector<std::string>{"-x", "--yes"}}) {
    EXPECT_EQ(st.run("1\ryy", args), 2);
    EXPECT_EQ(st.errors(),
              "dezaziv: --yes runs the orphan scan alone; -x needs answers at the keyboard.\n");
    EXPECT_EQ(st.transcript(), "");
    before.expect_unchanged();
  }
  EXPECT_EQ(st.log(), "");
}

}  // namespace
}  // namespace dz
