/*
 * Runs getarea once per job against a fixture directory and checks three results together: the
 * returned block, the area table left in the Station, and the terminal transcript. Each call of
 * getarea_in builds its own Station, so nothing but the fixture's files carries over between jobs.
 */
#include "areas/getarea.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/scripted_terminal.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

struct GetArea {
  std::optional<std::string> block;
  std::vector<CatalogueEntry> area;
  std::string shown;
};

GetArea getarea_in(test::StationFixture& fixture, Job job) {
  ScriptedTerminal term;
  Console con(term);
  Platform io{con, fixture.fs, fixture.host, fixture.dir()};
  Station st{io, {}, job, {}, {}, {}, {}};
  // With this row present, a table of size 1 or 0 afterwards shows that getarea replaces the old
  // contents instead of appending.
  st.area = {{"C:\\OLD\\STALE", "n/a"}};  // what an earlier read left
  st.cfg.fpath = "C:\\MAIL\\Msg";
  GetArea r;
  r.block = getarea(st, "\r\n");
  r.area = st.area;
  r.shown = term.transcript();
  return r;
}

TEST(Getarea, TheBlockOnlyWhenNoListingLimitAddOrRemovalJobRuns) {
  test::StationFixture fixture;
  fixture.write("squish.cfg", "EchoArea FIDO C:\\MAIL\\Msg\\FIDO -$m200 2:250/0\r\n");
  for (Job job : {Job::kList, Job::kLimits, Job::kAdd, Job::kRemove, Job::kOrphanScan}) {
    GetArea r = getarea_in(fixture, job);
    ASSERT_EQ(r.area.size(), 1u);
    EXPECT_EQ(r.area[0].path, "C:\\MAIL\\Msg\\FIDO");
    // The file has -$m200: the option comes back in upper case, while the path keeps its case.
    EXPECT_EQ(r.area[0].msglim, "-$M200");
    EXPECT_EQ(r.block.has_value(), job == Job::kOrphanScan);
  }
  GetArea scan = getarea_in(fixture, Job::kOrphanScan);
  const std::string start = ":sqp\r\ncls\r\nSQPack  C:\\MAIL\\Msg\\FIDO\r\n";
  EXPECT_EQ(scan.block->substr(0, start.size()), start);
}

TEST(Getarea, MissingSquishCfgEmptiesTheTable) {
  test::StationFixture fixture;
  std::remove((fixture.dir() + "/Squish.Cfg").c_str());
  // This job yields a block when the file exists, so the empty result comes from the missing file.
  GetArea r = getarea_in(fixture, Job::kOrphanScan);
  EXPECT_FALSE(r.block);
  EXPECT_TRUE(r.area.empty());
  EXPECT_EQ(r.shown, "\nAccess Failure!\n");
}

}  // namespace
}  // namespace dz
