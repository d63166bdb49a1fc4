// `dezaziv --dry-run`: the orphan scan shows what it would add and writes
// nothing but the screen: no lock, no clean-up, no completion of a record,
// no backup, no log line. It ends with 1 when there is something to add or
// a record waits, 0 when not, 2 on a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "area_files/update_journal.hpp"
#include "platform/posix_file_system.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::FsStep;
using test::StationFixture;

// Every file under the station folder with its bytes.
std::map<std::string, std::string> snapshot(const StationFixture& st) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(st.dir())) {
    const std::string name = std::filesystem::relative(e.path(), st.dir()).string();
    files[name] = e.is_regular_file() ? st.read(name) : "(folder)";
  }
  return files;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The run touched nothing: no file written, renamed, removed or appended to.
void expect_nothing_written(const StationFixture& st) {
  for (const FsStep step : {FsStep::kCreateTemp, FsStep::kRename, FsStep::kRemove,
                            FsStep::kAppendLine, FsStep::kCreateNew}) {
    EXPECT_EQ(st.fs.calls(step), 0) << step_name(step);
  }
  EXPECT_EQ(st.log(), "");
}

TEST(DryRun, ShowsWhatItWouldAddAndChangesNothing) {
  StationFixture st;
  st.bad_base({"FIDONEWS.TEST", "UNIX", "FIDONEWS", "BAD;TAG"});
  const auto before = snapshot(st);
  EXPECT_EQ(st.run("yy", {"--dry-run"}), 1);
  const std::string& out = st.transcript();
  EXPECT_TRUE(has(out, "4 homeless messages found in BAD.SQD")) << out;
  EXPECT_TRUE(has(out, "* NewArea 1 = FIDONEWS.TEST\n* NewArea 2 = UNIX\n")) << out;
  EXPECT_TRUE(has(out, "* Refused: BAD;TAG")) << out;
  EXPECT_TRUE(has(out,
                  "A dry run: 2 new areas would be added to Squish.Cfg, Msged.Cfg and "
                  "Mail.Bat; nothing was changed.\n"))
      << out;
  EXPECT_FALSE(has(out, "y/n")) << "no question is asked";
  EXPECT_EQ(snapshot(st), before);
  expect_nothing_written(st);
}

TEST(DryRun, NothingToAddEndsWithZeroWithoutAKey) {
  StationFixture st;
  EXPECT_EQ(st.run("", {"--dry-run"}), 0);  // no bad base yet
  st.bad_base({});
  EXPECT_EQ(st.run("", {"--dry-run"}), 0);
  EXPECT_TRUE(has(st.transcript(), "NOTHING TO DO!\n")) << st.transcript();
  st.bad_base({"FIDONEWS"});
  EXPECT_EQ(st.run("", {"--dry-run"}), 0);
  EXPECT_TRUE(has(st.transcript(), "No new area to add.\n")) << st.transcript();
  EXPECT_FALSE(has(st.transcript(), "Press ENTER"));
  expect_nothing_written(st);
}

// A record left by a cut-short run is said and left for the next run, under
// another run's lock as well as without one; so are its temporary files.
TEST(DryRun, ARecordThatWaitsIsSaidAndLeftAsItIs) {
  StationFixture st;
  st.write(kJournalName, journal_text({{{"UNIX"}, "UNIX"}}));
  st.write(".dezaziv-left.tmp", "half");
  PosixFileSystem fs;
  std::unique_ptr<DirLock> other;
  std::string error;
  ASSERT_EQ(fs.lock_dir(st.dir(), &other, &error), LockResult::kLocked);
  const auto before = snapshot(st);
  EXPECT_EQ(st.run("", {"--dry-run"}), 1);
  EXPECT_TRUE(has(st.transcript(),
                  "An update of Squish.Cfg, Msged.Cfg and Mail.Bat was cut short; a run without "
                  "--dry-run completes it.\n"))
      << st.transcript();
  EXPECT_FALSE(has(st.transcript(), "another run")) << st.transcript();
  EXPECT_EQ(snapshot(st), before);
  expect_nothing_written(st);
}

TEST(DryRun, AFailureEndsWithTwo) {
  StationFixture base_dir;
  std::filesystem::create_directories(base_dir.dir() + "/Msg/Bad.Sqd");
  EXPECT_EQ(base_dir.run("", {"--dry-run"}), 2);
  EXPECT_TRUE(has(base_dir.transcript(), "is not a file")) << base_dir.transcript();

  StationFixture no_zut;
  std::filesystem::remove(no_zut.dir() + "/Zut.Cfg");
  EXPECT_EQ(no_zut.run("", {"--dry-run"}), 2);
  EXPECT_TRUE(has(no_zut.transcript(), "Zut.Cfg open failed!"));
  expect_nothing_written(no_zut);

  // Refused with --yes or a job switch, before anything is read.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--dry-run", "--yes"},
                                               std::vector<std::string>{"-x", "--dry-run"}}) {
    EXPECT_EQ(no_zut.run("", args), 2);
    EXPECT_TRUE(has(no_zut.errors(), "dezaziv: --dry-run ")) << no_zut.errors();
  }
}

}  // namespace
}  // namespace dz
