/*
 * Exercises PosixFileSystem on real files: reading, listing, temporary files, links, modes,
 * appending and locking. gtest builds a new fixture for each test, so a test starts with its own
 * directory and file system object. Many checks compare the whole error text, so a change of
 * wording fails here. Some expectations depend on the user: the group copy needs root, and root
 * may write a file whose mode forbids it.
 */
#include "platform/posix_file_system.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace dz {
namespace {

class PosixFileSystemTest : public testing::Test {
 protected:
  test::TempDir dir_;
  PosixFileSystem fs_;
};

TEST_F(PosixFileSystemTest, ReadsWholeFilesAndStreams) {
  // Three chunks of 1 MiB and 5 bytes over: the streaming loop below has to cope with a last read
  // that does not fill its buffer.
  std::string big(3 * 1024 * 1024 + 5, '\0');
  // The pattern repeats every 251 bytes, which does not divide 1 MiB, so a lost or swapped chunk
  // shows: byte 0 is 0, byte 1048576 is 39.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
  dir_.write("Bad.Sqd", big);

  std::string whole;
  ASSERT_TRUE(fs_.read_file(dir_.file("Bad.Sqd"), &whole));
  EXPECT_EQ(whole, big);

  std::unique_ptr<FileReader> reader;
  ASSERT_TRUE(fs_.open_reader(dir_.file("Bad.Sqd"), &reader));
  std::string streamed;
  std::vector<char> buf(1 << 20);
  // Lives outside the loop because its last value tells the end of the file (0) from an error
  // (negative).
  long n;
  while ((n = reader->read(buf.data(), buf.size())) > 0) streamed.append(buf.data(), n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(streamed, big);

  const Status missing = fs_.read_file(dir_.file("none"), &whole);
  EXPECT_EQ(missing.error, "cannot open " + dir_.file("none") + ": No such file or directory");
  EXPECT_FALSE(fs_.open_reader(dir_.file("none"), &reader));
}

TEST_F(PosixFileSystemTest, KindsListingAndAccess) {
  dir_.write("a.txt", "");
  dir_.mkdir("Msg");
  ASSERT_EQ(::mkfifo(dir_.file("pipe").c_str(), 0600), 0);
  EXPECT_EQ(fs_.kind(dir_.file("a.txt")), FileKind::kRegular);
  EXPECT_EQ(fs_.kind(dir_.file("Msg")), FileKind::kDirectory);
  EXPECT_EQ(fs_.kind(dir_.file("pipe")), FileKind::kOther);
  EXPECT_EQ(fs_.kind(dir_.file("none")), FileKind::kMissing);
  bool allowed = false;
  EXPECT_TRUE(fs_.can_read_write(dir_.file("a.txt"), &allowed));
  EXPECT_TRUE(allowed);
  // A missing file is an answer, not an error: the call succeeds and must overwrite the true left
  // by the check before.
  EXPECT_TRUE(fs_.can_read_write(dir_.file("none"), &allowed));
  EXPECT_FALSE(allowed);

  // The old entry must be gone afterwards: list_dir replaces the contents of the vector and does
  // not add to them.
  std::vector<std::string> names = {"stale"};
  ASSERT_TRUE(fs_.list_dir(dir_.path(), &names));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Msg", "a.txt", "pipe"}));
  const Status missing = fs_.list_dir(dir_.file("none"), &names);
  EXPECT_EQ(missing.error, "cannot list " + dir_.file("none") + ": No such file or directory");
}

// Follows the order for replacing a file: write, sync, close, copy the mode, rename, sync the
// directory. The data is synced before the rename so that the final name does not come to stand
// for a half-written file after a crash.
TEST_F(PosixFileSystemTest, TemporaryFileStepsAndErrors) {
  std::unique_ptr<TempFile> temp;
  ASSERT_TRUE(fs_.create_temp(dir_.path(), &temp));
  EXPECT_EQ(temp->path().rfind(dir_.file(".dezaziv-"), 0), 0u) << temp->path();
  ASSERT_TRUE(fs_.write(*temp, "one "));
  ASSERT_TRUE(fs_.write(*temp, "two"));
  ASSERT_TRUE(fs_.sync(*temp));
  ASSERT_TRUE(fs_.close(*temp));
  dir_.write("mode.src", "");
  // 0604 differs from the usual 0600 and 0644, so finding it at the end shows that it was copied.
  ASSERT_EQ(::chmod(dir_.file("mode.src").c_str(), 0604), 0);
  ASSERT_TRUE(fs_.copy_mode(dir_.file("mode.src"), *temp));  // after close: by path
  ASSERT_TRUE(fs_.rename(temp->path(), dir_.file("done.txt")));
  // The new name is an entry in the directory, so the directory needs a sync of its own to keep it
  // through a crash.
  ASSERT_TRUE(fs_.sync_dir(dir_.path()));
  EXPECT_EQ(dir_.read("done.txt"), "one two");
  struct stat st;
  ASSERT_EQ(::stat(dir_.file("done.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);

  EXPECT_EQ(
      fs_.create_temp(dir_.file("none"), &temp).error,
      "cannot create a temporary file in " + dir_.file("none") + ": No such file or directory");
  EXPECT_FALSE(fs_.rename(dir_.file("none"), dir_.file("x")));
  ASSERT_TRUE(fs_.remove(dir_.file("done.txt")));
  EXPECT_EQ(fs_.remove(dir_.file("done.txt")).error,
            "cannot remove " + dir_.file("done.txt") + ": No such file or directory");
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"mode.src"});
}

// A TempFile does not delete its file when it goes: whoever creates one has to rename or remove
// it. The file here was never closed by hand, and its text is still there.
TEST_F(PosixFileSystemTest, DestroyingAnOpenTemporaryFileKeepsIt) {
  std::string path;
  {
    std::unique_ptr<TempFile> temp;
    ASSERT_TRUE(fs_.create_temp(dir_.path(), &temp));
    ASSERT_TRUE(fs_.write(*temp, "kept"));
    path = temp->path();
  }
  std::string text;
  ASSERT_TRUE(fs_.read_file(path, &text));
  EXPECT_EQ(text, "kept");
}

TEST_F(PosixFileSystemTest, FinalTargetFollowsSymlinkChains) {
  namespace sfs = std::filesystem;
  dir_.write("station/real.cfg", "");
  // A relative target counts from the directory of the link: hop.cfg leads to station/real.cfg,
  // whatever the working directory is.
  sfs::create_symlink("real.cfg", dir_.file("station/hop.cfg"));
  sfs::create_symlink("station/hop.cfg", dir_.file("link.cfg"));
  sfs::create_symlink(dir_.file("nowhere/gone.cfg"), dir_.file("dangling.cfg"));
  sfs::create_symlink("loop.b", dir_.file("loop.a"));
  sfs::create_symlink("loop.a", dir_.file("loop.b"));

  EXPECT_EQ(fs_.final_target(dir_.file("link.cfg")), dir_.file("station/real.cfg"));
  EXPECT_EQ(fs_.final_target(dir_.file("station/real.cfg")), dir_.file("station/real.cfg"));
  EXPECT_EQ(fs_.final_target(dir_.file("dangling.cfg")), dir_.file("nowhere/gone.cfg"));
  EXPECT_EQ(fs_.final_target(dir_.file("new.cfg")), dir_.file("new.cfg"));
  const std::string loop = fs_.final_target(dir_.file("loop.a"));
  EXPECT_TRUE(loop == dir_.file("loop.a") || loop == dir_.file("loop.b")) << loop;
}

// A symlink is told from the file it names; the mode and the group of a
// file go over to the one that replaces it.
TEST_F(PosixFileSystemTest, LinksModeAndGroup) {
  dir_.write("real.flo", "");
  ASSERT_EQ(::symlink("real.flo", dir_.file("link.flo").c_str()), 0);
  ASSERT_EQ(::symlink("gone.flo", dir_.file("dangling.flo").c_str()), 0);
  EXPECT_TRUE(fs_.is_symlink(dir_.file("link.flo")));
  EXPECT_TRUE(fs_.is_symlink(dir_.file("dangling.flo")));
  EXPECT_FALSE(fs_.is_symlink(dir_.file("real.flo")));
  EXPECT_FALSE(fs_.is_symlink(dir_.file("none.flo")));

  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file another group";
  ASSERT_EQ(::chown(dir_.file("real.flo").c_str(), static_cast<uid_t>(-1), 65534), 0);
  ASSERT_EQ(::chmod(dir_.file("real.flo").c_str(), 0660), 0);
  std::unique_ptr<TempFile> temp;
  ASSERT_TRUE(fs_.create_temp(dir_.path(), &temp));
  ASSERT_TRUE(fs_.copy_mode(dir_.file("real.flo"), *temp));
  struct stat st;
  ASSERT_EQ(::stat(temp->path().c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  ::unlink(temp->path().c_str());
}

TEST_F(PosixFileSystemTest, ModifiedTime) {
  dir_.write("a.req", "FILES\r\nMORE\r\n");
  const std::optional<std::time_t> t = fs_.modified_time(dir_.file("a.req"));
  ASSERT_TRUE(t);
  EXPECT_LE(std::abs(*t - std::time(nullptr)), 60);
  EXPECT_FALSE(fs_.modified_time(dir_.file("none.req")));
}

// Log lines of runs at the same time land whole, each in one piece.
TEST_F(PosixFileSystemTest, AppendLineKeepsLinesOfSeveralWritersWhole) {
  const std::string log = dir_.file("dezaziv.log");
  dir_.write("dezaziv.log", "kept\n");
  constexpr int kWriters = 4;
  constexpr int kLines = 200;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      PosixFileSystem fs;
      // Each writer has its own letter, 'a' to 'd', so a line made of two writers' output gives
      // itself away.
      const std::string line = std::string(100, static_cast<char>('a' + w)) + "\n";
      for (int i = 0; i < kLines; ++i) {
        if (!fs.append_line(log, line)) _exit(1);
      }
      // _exit ends the child here; without it the child would run the rest of the test, waiting
      // and teardown included, as a second copy.
      _exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::istringstream in(dir_.read("dezaziv.log"));
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "kept");
  int whole = 0;
  while (std::getline(in, line)) {
    // The expected line is built from the first letter of the one read, so a foreign letter or a
    // length other than 100 fails; '?' keeps an empty line from being indexed.
    EXPECT_EQ(line, std::string(100, line.empty() ? '?' : line[0])) << "a line was mixed";
    ++whole;
  }
  EXPECT_EQ(whole, kWriters * kLines);
  EXPECT_EQ(fs_.append_line(dir_.file("none/x.log"), "a\n").error,
            "cannot open " + dir_.file("none/x.log") + ": No such file or directory");
  EXPECT_TRUE(fs_.sync_file(log));
  EXPECT_EQ(fs_.sync_file(dir_.file("none/x.log")).error,
            "cannot open " + dir_.file("none/x.log") + ": No such file or directory");
}

TEST_F(PosixFileSystemTest, ExclusiveCreateLockAndWriteProtection) {
  bool there = true;
  ASSERT_TRUE(fs_.create_new(dir_.file("00f60322.bsy"), "4242\n", &there));
  EXPECT_FALSE(there);
  EXPECT_EQ(dir_.read("00f60322.bsy"), "4242\n");
  dir_.write("00f60322.bsy", "mailer");
  ASSERT_TRUE(fs_.create_new(dir_.file("00f60322.bsy"), "4242\n", &there));
  EXPECT_TRUE(there);
  EXPECT_EQ(dir_.read("00f60322.bsy"), "mailer");
  EXPECT_FALSE(fs_.create_new(dir_.file("no/dir.bsy"), "", &there));

  std::unique_ptr<DirLock> first, second;
  std::string error;
  ASSERT_EQ(fs_.lock_dir(dir_.file(""), &first, &error), LockResult::kLocked);
  // The lock file as well, for a run through a mount without flock.
  EXPECT_EQ(dir_.read("DEZAZIV.LCK"), std::to_string(::getpid()) + "\n");
  // The lock belongs to the DirLock object, not to the process: even the same process is turned
  // away while first lives.
  EXPECT_EQ(fs_.lock_dir(dir_.file(""), &second, &error), LockResult::kHeld);
  first.reset();
  EXPECT_FALSE(dir_.exists("DEZAZIV.LCK"));
  // The lock file of such a run: held though flock is free.
  dir_.write("DEZAZIV.LCK", std::to_string(::getppid()) + "\n");
  // The parent's id serves because that process is running; the id of an ended one would make the
  // file stale.
  EXPECT_EQ(fs_.lock_dir(dir_.file(""), &second, &error), LockResult::kHeld);
  ::unlink(dir_.file("DEZAZIV.LCK").c_str());
  EXPECT_EQ(fs_.lock_dir(dir_.file(""), &second, &error), LockResult::kLocked);
  second.reset();
  EXPECT_EQ(fs_.lock_dir(dir_.file("none"), &first, &error), LockResult::kFailed);
  EXPECT_NE(error.find("cannot create a temporary file for " + dir_.file("none") + "/DEZAZIV.LCK"),
            std::string::npos)
      << error;
}

// Only a refusal is a protection: a check that fails for another reason
// (here a loop of links, as an I/O error would) is a failure, not an answer.
TEST_F(PosixFileSystemTest, WriteProtectionIsARefusalNeverAFailedCheck) {
  dir_.write("rw", "x");
  dir_.write("ro", "x");
  ASSERT_EQ(::chmod(dir_.file("ro").c_str(), 0444), 0);
  ASSERT_EQ(::symlink("loop", dir_.file("loop").c_str()), 0);
  // Only "ro" as root has both answers true: its mode forbids writing, yet root gets past the mode
  // bits.
  const struct {
    const char* name;
    bool is_protected;
    bool allowed;
  } kAnswers[] = {{"rw", false, true}, {"ro", true, geteuid() == 0}, {"none", false, false}};
  for (const auto& c : kAnswers) {
    SCOPED_TRACE(c.name);
    // Both start as the opposite of what is expected, so an output that was never written fails
    // the check.
    bool is_protected = !c.is_protected;
    bool allowed = !c.allowed;
    EXPECT_TRUE(fs_.write_protected(dir_.file(c.name), &is_protected));
    EXPECT_EQ(is_protected, c.is_protected);  // for root too
    EXPECT_TRUE(fs_.can_read_write(dir_.file(c.name), &allowed));
    EXPECT_EQ(allowed, c.allowed);
  }
  const std::string loop_error =
      "cannot check the access of " + dir_.file("loop") + ": Too many levels of symbolic links";
  // Starts as true to show that a failed check sets it to false and does not leave the caller an
  // old answer.
  bool is_protected = true;
  EXPECT_EQ(fs_.write_protected(dir_.file("loop"), &is_protected).error, loop_error);
  EXPECT_FALSE(is_protected);
  bool allowed = true;
  EXPECT_EQ(fs_.can_read_write(dir_.file("loop"), &allowed).error, loop_error);
  EXPECT_FALSE(allowed);
}

}  // namespace
}  // namespace dz
