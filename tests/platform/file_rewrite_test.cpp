/*
 * Runs the file rewrite and the atomic write on real files in a temporary directory, mostly
 * through a wrapper that can log calls, fail the nth call of a step or corrupt a read. A rewrite
 * reads the live file, hands its text to a callback, then writes the backup and the new text in
 * turn, each by temporary file, read-back and rename. Many tests compare the directory listing
 * afterwards, where a leftover temporary file is an extra name. The fault suite counts the calls
 * of a clean run and then fails them one at a time.
 */
#include "platform/file_rewrite.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/critical_section.hpp"
#include "platform/posix_file_system.hpp"
#include "support/faulty_file_system.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

using test::FsStep;

const std::string kOld = "REM old\r\ncall zuttimer.bat\r\n\x1a";
const std::string kNew = std::string(100000, 'n') + "\r\nREM new\r\n";
// Differs from kOld, so a test can tell an untouched backup from one just written.
const std::string kStale = "an older backup\r\n";

// Permission bits alone, or ~0u when stat fails, a value no mode masked with 07777 can equal.
unsigned mode_of(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : ~0u;
}

class RewriteTest : public testing::Test {
 protected:
  RewriteTest() : faulty_(posix_) {
    dir_.write("MAIL.BAT", kOld);
    dir_.write("mail.bak", kStale);
  }

  // An empty name goes through as an empty path, which asks for no backup. The callback keeps the
  // text it was handed in seen_ and returns kNew.
  RewriteResult rewrite(const std::string& backup = "mail.bak") {
    return rewrite_file(faulty_, dir_.file("MAIL.BAT"), backup.empty() ? "" : dir_.file(backup),
                        [this](const std::string& old) -> std::optional<std::string> {
                          seen_ = old;
                          return kNew;
                        });
  }

  test::TempDir dir_;
  PosixFileSystem posix_;
  test::FaultyFileSystem faulty_;
  std::string seen_;
};

TEST_F(RewriteTest, ReplacesTheFileAndKeepsTheOldTextAsBackup) {
  ASSERT_EQ(::chmod(dir_.file("MAIL.BAT").c_str(), 0640), 0);
  const RewriteResult r = rewrite();
  EXPECT_EQ(r.outcome, RewriteResult::kDone) << r.error;
  EXPECT_EQ(seen_, kOld);
  EXPECT_EQ(dir_.read("MAIL.BAT"), kNew);
  EXPECT_EQ(dir_.read("mail.bak"), kOld);
  EXPECT_EQ(mode_of(dir_.file("MAIL.BAT")), 0640u);
  EXPECT_EQ(mode_of(dir_.file("mail.bak")), 0640u);
  EXPECT_EQ(dir_.names(), (std::vector<std::string>{"MAIL.BAT", "mail.bak"}));
}

TEST_F(RewriteTest, WithoutBackupNameNoBackupIsWritten) {
  std::filesystem::remove(dir_.file("mail.bak"));
  EXPECT_EQ(rewrite("").outcome, RewriteResult::kDone);
  EXPECT_EQ(dir_.read("MAIL.BAT"), kNew);
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"MAIL.BAT"});
}

TEST_F(RewriteTest, WritesThroughASymlinkToItsTarget) {
  dir_.write("station/real.bat", kOld);
  std::filesystem::remove(dir_.file("MAIL.BAT"));
  // The link's target is relative to the directory of the link. The new text lands in the real
  // file, while the backup goes where its own path says, outside station.
  std::filesystem::create_symlink("station/real.bat", dir_.file("MAIL.BAT"));
  ASSERT_EQ(rewrite().outcome, RewriteResult::kDone);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.file("MAIL.BAT")));
  EXPECT_EQ(dir_.read("station/real.bat"), kNew);
  EXPECT_EQ(dir_.names("station"), std::vector<std::string>{"real.bat"});
  EXPECT_EQ(dir_.read("mail.bak"), kOld);
}

TEST_F(RewriteTest, UnchangedWritesNothingAtAll) {
  const RewriteResult r =
      rewrite_file(faulty_, dir_.file("MAIL.BAT"), dir_.file("mail.bak"),
                   [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
  EXPECT_EQ(r.outcome, RewriteResult::kUnchanged);
  // The whole log is compared, so even a temporary file made and removed again would fail the
  // test.
  EXPECT_EQ(faulty_.log(), std::vector<std::string>{"read_file " + dir_.file("MAIL.BAT")});
  EXPECT_EQ(dir_.read("MAIL.BAT"), kOld);
  EXPECT_EQ(dir_.read("mail.bak"), kStale);
}

TEST_F(RewriteTest, MissingLiveFileFailsAndCreatesNothing) {
  const RewriteResult r =
      rewrite_file(faulty_, dir_.file("gone.bat"), dir_.file("gone.bak"),
                   [](const std::string&) -> std::optional<std::string> { return "x"; });
  EXPECT_EQ(r.outcome, RewriteResult::kFailed);
  EXPECT_EQ(r.error, "cannot read " + dir_.file("gone.bat") + ": No such file or directory");
  EXPECT_EQ(dir_.names(), (std::vector<std::string>{"MAIL.BAT", "mail.bak"}));
}

// The new text is read back from its temporary file before the rename, so a mismatch is found
// while the live file still holds the old text.
TEST_F(RewriteTest, BadReadBackOfTheNewTextKeepsTheLiveFile) {
  faulty_.corrupt_read_at(3);  // live, backup read-back, new text read-back
  const RewriteResult r = rewrite();
  EXPECT_EQ(r.outcome, RewriteResult::kFailed);
  EXPECT_EQ(r.error, dir_.file("MAIL.BAT") + " did not read back as written");
  EXPECT_EQ(dir_.read("MAIL.BAT"), kOld);
  EXPECT_EQ(dir_.names(), (std::vector<std::string>{"MAIL.BAT", "mail.bak"}));
}

TEST_F(RewriteTest, MessagesNameTheFileTheStepAndTheReason) {
  faulty_.fail_at(FsStep::kWrite, 1, ENOSPC);
  EXPECT_EQ(rewrite().error,
            "cannot write the backup " + dir_.file("mail.bak") + ": No space left on device");
}

TEST_F(RewriteTest, ATemporaryFileThatCannotBeRemovedIsNamed) {
  // Write 2 is the new text's, and the failed removal hits the cleanup that follows it. The
  // message is compared as a prefix, since the rest of the temporary file's name is not known
  // here.
  faulty_.fail_at(FsStep::kWrite, 2, ENOSPC);
  faulty_.fail_at(FsStep::kRemove, 1, EPERM);
  const RewriteResult r = rewrite();
  EXPECT_EQ(r.outcome, RewriteResult::kFailed);
  EXPECT_EQ(dir_.read("MAIL.BAT"), kOld);
  EXPECT_EQ(r.error.rfind("cannot write " + dir_.file("MAIL.BAT") +
                              ": No space left on device; "
                              "the temporary file " +
                              dir_.path() + "/.dezaziv-",
                          0),
            0u)
      << r.error;
  EXPECT_NE(r.error.find("is left behind: Operation not permitted"), std::string::npos) << r.error;
}

// Which steps run inside a critical section, and where a deferred stop lands.
int g_hook_calls = 0;
// The hook takes no arguments, so it records through globals. This is the log's length when it
// ran, which makes entry g_log_at_hook - 1 the last call before it.
std::size_t g_log_at_hook = 0;
const test::FaultyFileSystem* g_faulty = nullptr;
void record_hook() {
  ++g_hook_calls;
  g_log_at_hook = g_faulty->log().size();
}

TEST_F(RewriteTest, TemporaryFilesLiveInsideCriticalSections) {
  std::vector<std::string> inside;
  bool asked = false;
  faulty_.on_call = [&](FsStep step, const std::string&) {
    if (in_critical_section()) inside.emplace_back(test::step_name(step));
    // The stop is asked for once, at the first write, which is the backup's and lies inside its
    // critical section.
    if (step == FsStep::kWrite && !asked) {
      request_stop_after_critical();
      asked = true;
    }
  };
  g_hook_calls = 0;
  g_faulty = &faulty_;
  set_critical_exit_hook(record_hook);
  const RewriteResult r = rewrite();
  // Taken out before the first ASSERT, which returns from the test on failure and would leave the
  // hook set for later tests.
  set_critical_exit_hook(nullptr);
  ASSERT_EQ(r.outcome, RewriteResult::kDone);
  // The steps of one section, expected twice: for the backup, then for the live file. The first
  // read of the live file and the directory syncs are absent because they run outside.
  const std::vector<std::string> one = {"create_temp", "write",     "copy_mode", "sync",
                                        "close",       "read_file", "rename"};
  std::vector<std::string> both = one;
  both.insert(both.end(), one.begin(), one.end());
  EXPECT_EQ(inside, both);
  // The stop asked for while the backup was written falls due right after
  // its rename, before the live file's temporary file exists.
  EXPECT_EQ(g_hook_calls, 1);
  ASSERT_GT(g_log_at_hook, 0u);
  EXPECT_EQ(faulty_.log()[g_log_at_hook - 1], "rename " + dir_.file("mail.bak"));
}

// nth counts from 1 among calls of the same step, so {kWrite, 2} is the second write, whatever ran
// in between.
struct Fault {
  FsStep step;
  int nth;
};

// googletest accepts only letters, digits and underscores in these names and wants each one
// unique; step plus number gives both.
std::string fault_name(const testing::TestParamInfo<Fault>& info) {
  return std::string(test::step_name(info.param.step)) + "_" + std::to_string(info.param.nth);
}

// Every call a clean rewrite makes, one fault case per call.
std::vector<Fault> all_faults() {
  test::TempDir dir;
  dir.write("MAIL.BAT", kOld);
  PosixFileSystem posix;
  test::FaultyFileSystem counting(posix);
  rewrite_file(counting, dir.file("MAIL.BAT"), dir.file("mail.bak"),
               [](const std::string&) -> std::optional<std::string> { return kNew; });
  std::vector<Fault> faults;
  for (FsStep step : {FsStep::kReadFile, FsStep::kCreateTemp, FsStep::kWrite, FsStep::kSync,
                      FsStep::kCopyMode, FsStep::kClose, FsStep::kRename, FsStep::kSyncDir}) {
    // The bounds come from the counting run: its three reads give {kReadFile, 1} to {kReadFile,
    // 3}, and a call added to the rewrite for a listed step gets its own case.
    for (int n = 1; n <= counting.calls(step); ++n) faults.push_back({step, n});
  }
  return faults;
}

class RewriteFaultTest : public RewriteTest, public testing::WithParamInterface<Fault> {};

TEST_P(RewriteFaultTest, LiveFileIsOldOrNewAndNoTemporaryFileRemains) {
  const Fault f = GetParam();
  faulty_.fail_at(f.step, f.nth, EIO);
  const RewriteResult r = rewrite();
  // Only the directory sync after the final rename comes too late to keep the
  // old text: the rewrite is done then, with a warning.
  const bool after_final_rename = f.step == FsStep::kSyncDir && f.nth == 2;
  EXPECT_EQ(r.outcome, after_final_rename ? RewriteResult::kDone : RewriteResult::kFailed);
  EXPECT_NE(r.error.find(": Input/output error"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(dir_.path()), std::string::npos) << r.error;
  EXPECT_EQ(dir_.read("MAIL.BAT"), after_final_rename ? kNew : kOld);
  const std::string backup = dir_.read("mail.bak");
  // Which of the two it is depends on whether the fault came before or after the backup's rename;
  // a partly written backup would be neither.
  EXPECT_TRUE(backup == kStale || backup == kOld) << backup;
  EXPECT_EQ(dir_.names(), (std::vector<std::string>{"MAIL.BAT", "mail.bak"}));
}

INSTANTIATE_TEST_SUITE_P(EveryCall, RewriteFaultTest, testing::ValuesIn(all_faults()), fault_name);

class WriteAtomicTest : public testing::Test {
 protected:
  test::TempDir dir_;
  PosixFileSystem fs_;
};

TEST_F(WriteAtomicTest, CreatesAFileWithTheUsualPermissions) {
  // The mask makes the expected mode certain: 0666 without 022 is 0644. It belongs to the whole
  // process, so it is put back before an ASSERT can leave the test.
  const mode_t mask = ::umask(022);
  const Status st = write_file_atomic(fs_, dir_.file("new.lst"), "a\r\n");
  ::umask(mask);
  ASSERT_TRUE(st) << st.error;
  EXPECT_EQ(dir_.read("new.lst"), "a\r\n");
  EXPECT_EQ(mode_of(dir_.file("new.lst")), 0644u);
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"new.lst"});
}

TEST_F(WriteAtomicTest, ReplacesThroughASymlinkKeepingPermissions) {
  dir_.write("real.lst", "old");
  ASSERT_EQ(::chmod(dir_.file("real.lst").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir_.file("real.lst"), dir_.file("link.lst"));
  ASSERT_TRUE(write_file_atomic(fs_, dir_.file("link.lst"), "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.file("link.lst")));
  EXPECT_EQ(dir_.read("real.lst"), "new");
  EXPECT_EQ(mode_of(dir_.file("real.lst")), 0600u);
}

TEST_F(WriteAtomicTest, FailureLeavesTheOldFileAndNoTemporaryFile) {
  dir_.write("real.lst", "old");
  for (FsStep step : {FsStep::kCreateTemp, FsStep::kWrite, FsStep::kSync, FsStep::kCopyMode,
                      FsStep::kClose, FsStep::kReadFile, FsStep::kRename}) {
    // A new wrapper each round starts the count at 1 again. No round completes its rename, so the
    // text written before the loop stays the expected one throughout.
    test::FaultyFileSystem faulty(fs_);
    faulty.fail_at(step, 1, EIO);
    const Status st = write_file_atomic(faulty, dir_.file("real.lst"), "new text");
    EXPECT_FALSE(st) << test::step_name(step);
    EXPECT_NE(st.error.find(dir_.path()), std::string::npos) << st.error;
    EXPECT_EQ(dir_.read("real.lst"), "old") << test::step_name(step);
    EXPECT_EQ(dir_.names(), std::vector<std::string>{"real.lst"}) << test::step_name(step);
  }
}

}  // namespace
}  // namespace dz
