// The jobs on a station in host form, as the Linux tosser and Msged see it:
// Zut.Cfg names host paths, the area lines hold host paths, the files have
// LF lines and the tosser spells the base files in mixed case. Drive C: is
// an empty folder, so a path that went through a drive would find nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/station_fixture.hpp"

namespace dz {
namespace {

namespace fs = std::filesystem;

const std::string kDiamond = "\xE2\x99\xA6";

std::string padded(const std::string& s, std::size_t width) {
  return s + std::string(s.size() < width ? width - s.size() : 0, ' ');
}

class HostForm : public ::testing::Test {
 protected:
  void SetUp() override { st.host_form(); }

  bool said(const std::string& text) const {
    return st.transcript().find(text) != std::string::npos;
  }
  bool holds(const char* file, const std::string& text) const {
    return st.read(file).find(text) != std::string::npos;
  }
  // The area lines the jobs write for an area with this tag and base.
  std::string echo_line(const std::string& tag, const std::string& base,
                        const std::string& limit) const {
    return "EchoArea  " + padded(tag, 11) + "  " + st.msg_dir() + "/" + padded(base, 8) + "  " +
           limit + "    2:250/0\n";
  }
  std::string msged_line(const std::string& tag, const std::string& base) const {
    return "Squish E \"" + padded(tag, 16) + " Echo\"  " + st.msg_dir() + "/" + padded(base, 10) +
           "  " + tag + "\n";
  }
  void expect_lf_only() const {
    for (const char* name : {"Squish.Cfg", "Msged.Cfg", "MAIL.BAT"}) {
      EXPECT_EQ(st.read(name).find('\r'), std::string::npos) << name;
    }
  }

  test::StationFixture st;
};

TEST_F(HostForm, TheOrphanScanAddsHostPathsInTheThreeFiles) {
  // The Linux tosser's spelling of the bad-message base, and the files of an
  // area removed long ago, which a new area must not take over.
  st.write("Msg/BAD.sqd", test::bad_base_with({"UNIX", "LINUX.GENERAL", "FIDONEWS"}));
  st.write("Msg/unix.sqd", "old");
  EXPECT_EQ(st.run("yy"), 1) << st.transcript();
  EXPECT_TRUE(said("Accessing " + st.msg_dir() + "/Bad.Sqd")) << st.transcript();

  EXPECT_TRUE(holds("Squish.Cfg", echo_line("LINUX.GENERAL", "LINUERAL", "-$m200")))
      << st.read("Squish.Cfg");
  EXPECT_TRUE(holds("Squish.Cfg", echo_line("UNIX", "UNIX0", "-$m200"))) << st.read("Squish.Cfg");
  EXPECT_TRUE(holds("Msged.Cfg", msged_line("LINUX.GENERAL", "LINUERAL"))) << st.read("Msged.Cfg");
  EXPECT_TRUE(holds("Msged.Cfg", msged_line("UNIX", "UNIX0")));
  // MAIL.BAT, where a station keeps one, stays in step with host paths.
  EXPECT_TRUE(holds("MAIL.BAT", "SQPack  " + st.msg_dir() + "/LINUERAL\n"));
  EXPECT_TRUE(holds("MAIL.BAT", "SQSet " + st.msg_dir() + "/UNIX0\n"));
  EXPECT_TRUE(holds("MAIL.BAT", "if not exist " + st.msg_dir() + "/*.XX? goto keepem\n"));
  EXPECT_TRUE(holds("MAIL.BAT", "Del " + st.msg_dir() + "/*.XX?\n"));
  EXPECT_FALSE(holds("MAIL.BAT", "C:\\MAIL\\Msg"));
  expect_lf_only();
  EXPECT_FALSE(st.exists("DEZAZIV.JNL"));
}

TEST_F(HostForm, AFileWithoutTextGetsLfLines) {
  st.write("Msged.Cfg", "");
  st.write("Msg/Bad.Sqd", test::bad_base_with({"UNIX"}));
  EXPECT_EQ(st.run("", {"--yes"}), 1) << st.transcript();
  EXPECT_EQ(st.read("Msged.Cfg"), msged_line("UNIX", "UNIX"));
}

TEST_F(HostForm, ListingAndLimitsShowTheBaseNames) {
  EXPECT_EQ(st.run("\r", {"-l"}), 0);
  EXPECT_TRUE(said(kDiamond + "   1  FIDONEWS         -$M200\n")) << st.transcript();
  EXPECT_TRUE(said(kDiamond + "   4  ZUT_SUPP         -$M50\n"));

  EXPECT_EQ(st.run(" 1\r75\r\ry ", {"-s"}), 0);
  EXPECT_TRUE(said(kDiamond + "   1  FIDONEWS         -$M200\n")) << st.transcript();
  EXPECT_TRUE(holds("Squish.Cfg", st.msg_dir() + "/FIDONEWS  -$m75     2:250/0\n"))
      << st.read("Squish.Cfg");
  expect_lf_only();
}

TEST_F(HostForm, ManualEntryAddsHostPaths) {
  EXPECT_EQ(st.run("UNIX/10\rLOC*\r\ry ", {"-a"}), 0);
  EXPECT_TRUE(holds("Squish.Cfg", echo_line("UNIX", "UNIX", "-$m10 "))) << st.read("Squish.Cfg");
  EXPECT_TRUE(holds("Squish.Cfg", "EchoArea  LOC          " + st.msg_dir() + "/LOC       -$\n"));
  EXPECT_TRUE(holds("Msged.Cfg",
                    "Squish L \"LOC              Locl\"  " + st.msg_dir() + "/LOC         LOC\n"));
  EXPECT_TRUE(holds("MAIL.BAT", "SQFix " + st.msg_dir() + "/LOC\n"));
  expect_lf_only();
}

TEST_F(HostForm, RemovalDeletesTheBaseFilesInTheTossersSpelling) {
  for (const char* name : {"FIDONEWS.sqd", "FIDONEWS.sqi", "fidonews.SQL", "NET_DEV.sqd"}) {
    st.write(std::string("Msg/") + name, name);
  }
  EXPECT_EQ(st.run("1\r\ryy ", {"-x"}), 0);
  EXPECT_TRUE(said("! deleting msg base data for " + st.msg_dir() + "/FIDONEWS.SQD\n"))
      << st.transcript();
  for (const char* gone : {"FIDONEWS.sqd", "FIDONEWS.sqi", "fidonews.SQL"}) {
    EXPECT_FALSE(st.exists(std::string("Msg/") + gone)) << gone;
  }
  EXPECT_TRUE(st.exists("Msg/NET_DEV.sqd"));
  for (const char* file : {"Squish.Cfg", "Msged.Cfg", "MAIL.BAT"}) {
    EXPECT_FALSE(holds(file, st.msg_dir() + "/FIDONEWS")) << file;
    EXPECT_TRUE(holds(file, st.msg_dir() + "/NET_DEV")) << file;
  }
  expect_lf_only();
  EXPECT_NE(st.log().find("files deleted: " + st.msg_dir() + "/FIDONEWS.SQD"), std::string::npos)
      << st.log();
}

TEST_F(HostForm, ThePollScheduleIsWrittenInLfLines) {
  EXPECT_EQ(st.run("09:30\r10:00\r\rS", {"-t"}), 0);
  EXPECT_EQ(st.read("zuttimer.lst"), "09:30\n10:00\n");
  // Kill deletes the old list: the one saved is new.
  st.write("zuttimer.lst", "03:00\r\n");
  EXPECT_EQ(st.run("K04:00\r\rS", {"-t"}), 0);
  EXPECT_EQ(st.read("zuttimer.lst"), "04:00\n");
}

class HostFormPoll : public HostForm {
 protected:
  std::string outbound() const { return st.dir() + "/Outbound"; }
  std::string flow(const std::string& name) const { return st.read("Outbound/" + name); }
};

TEST_F(HostFormPoll, FlowFilesGoToTheHostOutboundInLfLines) {
  EXPECT_EQ(st.run("P246/802\rNn", {"-p"}), 0);
  EXPECT_TRUE(said("00f60322.flo - created in the " + outbound() + " directory."))
      << st.transcript();
  EXPECT_EQ(flow("00f60322.flo"), "");

  EXPECT_EQ(st.run("R246/802\rCFILES\rn", {"-p"}), 0);
  EXPECT_EQ(flow("00f60322.req"), "FILES\n");
  EXPECT_EQ(flow("00f60322.clo"), "");
}

TEST_F(HostFormPoll, SendLinesAreFullHostPaths) {
  st.write("here.txt", "data");
  st.write("Files/a.zip", "data");
  const std::string typed_host = st.dir() + "/Files/a.zip";
  struct Case {
    std::string typed;
    std::string line;
  } cases[] = {
      // An absolute host path is taken from the host root, not from drive C:.
      {typed_host + "\r", typed_host},
      {st.dir() + "/FILES/A.ZIP\r", typed_host},
      // A name without a drive is the station directory's.
      {"here.txt\r", st.dir() + "/here.txt"},
      {"files\\A.zip\r", typed_host},
      {"gone.txt\ry", st.dir() + "/gone.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    fs::remove_all(outbound());
    fs::create_directories(outbound());
    EXPECT_EQ(st.run("S246/802\rN\r" + c.typed + "n", {"-p"}), 0);
    EXPECT_EQ(flow("00f60322.flo"), c.line + "\n") << st.transcript();
  }
}

TEST_F(HostFormPoll, DosFlowLinesAreRefused) {
  st.host.env["DEZAZIV_FLOW_PATHS"] = "dos";
  EXPECT_EQ(st.run("P246/802\rNn", {"-p"}), 0);
  EXPECT_TRUE(
      said("DEZAZIV_FLOW_PATHS is \"dos\"; Zut.Cfg names host paths,\n"
           "so flow lines hold host paths too. Press ENTER .. "))
      << st.transcript();
  EXPECT_FALSE(said("Will this be"));
  EXPECT_TRUE(fs::is_empty(outbound()));

  st.host.env["DEZAZIV_FLOW_PATHS"] = "HOST";
  EXPECT_EQ(st.run("P246/802\rNn", {"-p"}), 0);
  EXPECT_TRUE(fs::exists(outbound() + "/00f60322.flo"));
}

}  // namespace
}  // namespace dz
