// The program's own files stay its own: a record is never written through a
// link in its place, and the temporary files a killed rewrite leaves beside
// a symlinked station file's target are cleared there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "area_files/removal_record.hpp"
#include "area_files/update_journal.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::StationFixture;

bool is_link(const std::string& path) {
  struct stat s {};
  return ::lstat(path.c_str(), &s) == 0 && S_ISLNK(s.st_mode);
}

// A dangling link in the record's place would have the record created at
// its target, outside the station; one to a file would overwrite it.
TEST(RecordsAndLeftovers, ARecordLinkIsReplacedNotWrittenThrough) {
  for (const char* record : {kJournalName, kRemovalRecordName}) {
    SCOPED_TRACE(record);
    StationFixture st;
    const std::string outside = st.dir() + "/../outside.txt";
    ASSERT_EQ(::symlink("../outside.txt", (st.dir() + "/" + record).c_str()), 0);
    // The rewrite of MAIL.BAT fails, so the record stays to be looked at.
    st.fs.fail_at(test::FsStep::kRename, 1, EIO);
    st.fs.on_call = [&st](test::FsStep step, const std::string&) {
      if (step == test::FsStep::kCreateTemp) st.fs.disarm();
    };
    if (record == std::string(kJournalName)) {
      st.bad_base({"UNIX"});
      st.run("yn");
    } else {
      st.run("1\r\rny ", {"-x"});
    }
    EXPECT_FALSE(::access(outside.c_str(), F_OK) == 0) << st.transcript();
    EXPECT_FALSE(is_link(st.dir() + "/" + record));
  }
}

TEST(RecordsAndLeftovers, LeftoversBesideASymlinkedTargetAreCleared) {
  StationFixture st;
  const std::string real = st.dir() + "/../real";
  ASSERT_EQ(::mkdir(real.c_str(), 0755), 0);
  ASSERT_EQ(::rename((st.dir() + "/Squish.Cfg").c_str(), (real + "/Squish.Cfg").c_str()), 0);
  ASSERT_EQ(::symlink("../real/Squish.Cfg", (st.dir() + "/Squish.Cfg").c_str()), 0);
  st.write("../real/.dezaziv-Ab12Cd", "half a file");  // a killed rewrite's
  st.write("../real/keep.txt", "not ours");
  st.bad_base({"UNIX"});
  EXPECT_EQ(st.run("yn"), 0);
  EXPECT_FALSE(st.exists("../real/.dezaziv-Ab12Cd"));
  EXPECT_TRUE(st.exists("../real/keep.txt"));
  EXPECT_TRUE(is_link(st.dir() + "/Squish.Cfg"));
  EXPECT_NE(st.read("../real/Squish.Cfg").find("C:\\MAIL\\Msg\\UNIX "), std::string::npos);
}

// Every file a job rewrites, each linked to a folder of its own; the poll
// batch is never rewritten, so the folder of its target is none of the
// clean-up's business.
TEST(RecordsAndLeftovers, EachRewrittenFileHasItsTargetFolderCleared) {
  StationFixture st;
  st.write("ZUTTIMER.LST", "03:00\r\n");
  st.write("DAZUV.COM", "program bytes");
  const auto link_away = [&](const std::string& name, const std::string& folder) {
    const std::string there = st.dir() + "/../" + folder;
    ASSERT_EQ(::mkdir(there.c_str(), 0755), 0);
    ASSERT_EQ(::rename((st.dir() + "/" + name).c_str(), (there + "/" + name).c_str()), 0);
    ASSERT_EQ(::symlink(("../" + folder + "/" + name).c_str(), (st.dir() + "/" + name).c_str()), 0);
    st.write("../" + folder + "/.dezaziv-Ab12Cd", "half a file");
  };
  const char* rewritten[] = {"Squish.Cfg", "Msged.Cfg", "MAIL.BAT", "ZUTTIMER.LST", "DAZUV.COM"};
  for (const char* name : rewritten) link_away(name, std::string("real-") + name);
  link_away("zuttimer.bat", "batch");
  st.bad_base({"UNIX"});
  EXPECT_EQ(st.run("yn"), 0) << st.transcript();
  for (const char* name : rewritten) {
    EXPECT_FALSE(st.exists(std::string("../real-") + name + "/.dezaziv-Ab12Cd")) << name;
  }
  EXPECT_TRUE(st.exists("../batch/.dezaziv-Ab12Cd"));
}

}  // namespace
}  // namespace dz
