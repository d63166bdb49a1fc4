#include "intake/sqcfgfix.hpp"

#include <gtest/gtest.h>

#include "station/zut_cfg.hpp"
#include "support/scripted_terminal.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

// Base names never take the files of another area on disk, while a
// definition that a new line replaces keeps its own files.
TEST(Sqcfgfix, BaseNamesAvoidFilesOnDiskButKeepTheReplacedAreasOwn) {
  test::StationFixture fixture;
  fixture.write("Squish.Cfg",
                "EchoArea  UNIX  C:\\MAIL\\Msg\\UNIX  -$m50  2:250/0\r\n"
                "EchoArea  OLD   C:\\MAIL\\Msg\\OLD   -$m50  2:250/0\r\n");
  fixture.write("Msg/UNIX.SQD", "");
  fixture.write("Msg/fidotest.sqi", "");  // a stale base of no configured area

  ScriptedTerminal term;
  Console con(term);
  Platform io{con, fixture.fs, fixture.host, fixture.dir()};
  Station st{io, parse_zut_cfg(fixture.read("Zut.Cfg")).settings, Job::kAdd, {}, {}, {}, {}};
  st.cfg.fpath += "\\Msg";
  st.alist = {{"UNIX", 500}, {"FIDONEWS.TEST", 0}};
  sqcfgfix(st);

  EXPECT_EQ(st.bases, (std::vector<std::string>{"UNIX", "FIDOTES0"}));
  EXPECT_EQ(fixture.read("Squish.Cfg"),
            "EchoArea  OLD   C:\\MAIL\\Msg\\OLD   -$m50  2:250/0\r\n"
            "EchoArea  UNIX         C:\\MAIL\\Msg\\UNIX      -$m500    2:250/0\r\n"
            "EchoArea  FIDONEWS.TEST  C:\\MAIL\\Msg\\FIDOTES0  -$m200    2:250/0\r\n");
  EXPECT_EQ(term.transcript(),
            "\ndefault Message Base limiter = -$m200\n"
            "Adding Orphan areas to your Squish.Cfg - Squish.Cfg editing complete!");
}

}  // namespace
}  // namespace dz
