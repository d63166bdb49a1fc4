#include "area_files/area_appenders.hpp"

#include <gtest/gtest.h>

#include "support/fake_clock.hpp"
#include "support/scripted_terminal.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

class AreaAppenders : public ::testing::Test {
 protected:
  ScriptedTerminal term_;
  test::FakeClock clock_;
  Console con_{term_, clock_};
  test::StationFixture st_;
  RunContext ctx_ = st_.context(con_);
};

// Base names never take the files of another area on disk, while a
// definition that a new line replaces keeps its own files. An area the file
// defines already is not added again.
TEST_F(AreaAppenders, BaseNamesAvoidFilesOnDiskButKeepTheReplacedAreasOwn) {
  st_.write("Squish.Cfg",
            "EchoArea  UNIX  C:\\MAIL\\Msg\\UNIX  -$m50  2:250/0\r\n"
            "EchoArea  OLD   C:\\MAIL\\Msg\\OLD   -$m50  2:250/0\r\n");
  st_.write("Msg/UNIX.SQD", "");
  st_.write("Msg/fidotest.sqi", "");  // a stale base of no configured area

  const NewAreaList areas = {{"UNIX", AreaLimit::of(500)}, {"FIDONEWS.TEST"}};
  const UpdatePlan plan = plan_update(ctx_, st_.read("Squish.Cfg"), areas);
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[0].area.tag, "UNIX");
  EXPECT_EQ(plan[0].area.limit, AreaLimit::of(500));
  EXPECT_EQ(plan[0].base, "UNIX");
  EXPECT_EQ(plan[1].area.tag, "FIDONEWS.TEST");
  EXPECT_EQ(plan[1].base, "FIDOTES0");
  const UpdateOutcome r = append_areas(ctx_, AreaConfig::kSquish, plan);
  EXPECT_EQ(r.kind, UpdateOutcome::kChanged);
  EXPECT_EQ(st_.read("Squish.Cfg"),
            "EchoArea  UNIX  C:\\MAIL\\Msg\\UNIX  -$m50  2:250/0\r\n"
            "EchoArea  OLD   C:\\MAIL\\Msg\\OLD   -$m50  2:250/0\r\n"
            "EchoArea  FIDONEWS.TEST  C:\\MAIL\\Msg\\FIDOTES0  -$m200    2:250/0\r\n");
  EXPECT_EQ(append_areas(ctx_, AreaConfig::kSquish, plan).kind, UpdateOutcome::kUnchanged);
  EXPECT_EQ(term_.transcript(), "");  // the steps leave the screen to the job
}

// The tosser reads indented area lines and cuts comments; so do the
// appender, the catalogue and the MAIL.BAT rebuild.
TEST_F(AreaAppenders, IndentedAreaLinesAreAreasForEveryStep) {
  st_.write("Squish.Cfg",
            "NetArea NETMAIL C:\\MAIL\\Msg\\NETMAIL\r\n"
            "  EchoArea FIDO C:\\MAIL\\Msg\\FIDO -$m200 2:250/0\r\n"
            "\tEchoArea UNIX C:\\MAIL\\Msg\\UNIX ; the unix echo\r\n"
            "; EchoArea OLD C:\\MAIL\\Msg\\OLD\r\n"
            "Compress Compress.Cfg\r\n");
  ASSERT_TRUE(append_areas(ctx_, AreaConfig::kSquish, {{{"HAM"}, "HAM"}}).changed());
  EXPECT_EQ(st_.read("Squish.Cfg"),
            "NetArea NETMAIL C:\\MAIL\\Msg\\NETMAIL\r\n"
            "  EchoArea FIDO C:\\MAIL\\Msg\\FIDO -$m200 2:250/0\r\n"
            "\tEchoArea UNIX C:\\MAIL\\Msg\\UNIX ; the unix echo\r\n"
            "EchoArea  HAM          C:\\MAIL\\Msg\\HAM       -$m200    2:250/0\r\n"
            "; EchoArea OLD C:\\MAIL\\Msg\\OLD\r\n"
            "Compress Compress.Cfg\r\n");

  ASSERT_TRUE(rebuild_mail_bat(ctx_).changed());
  const std::string bat = st_.read("MAIL.BAT");
  for (const char* line : {"SQPack  C:\\MAIL\\Msg\\FIDO\r\n", "SQPack  C:\\MAIL\\Msg\\UNIX\r\n",
                           "SQPack  C:\\MAIL\\Msg\\HAM\r\n", "SQSet C:\\MAIL\\Msg\\UNIX\r\n"}) {
    EXPECT_NE(bat.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(bat.find("C:\\MAIL\\Msg\\OLD"), std::string::npos);
}

// A new station has no EchoArea line yet: the new areas end its Squish.Cfg
// and its Msged.Cfg.
TEST_F(AreaAppenders, FileWithoutAreaLinesGetsTheNewLinesAtItsEnd) {
  st_.write("Squish.Cfg",
            "NetArea NETMAIL C:\\MAIL\\Msg\\NETMAIL\r\nBadArea BAD C:\\MAIL\\Msg\\BAD");
  st_.write("Msged.Cfg", "Name Some Sysop\r\n");
  ASSERT_TRUE(append_areas(ctx_, AreaConfig::kSquish, {{{"FIDO"}, "FIDO"}}).changed());
  EXPECT_EQ(st_.read("Squish.Cfg"),
            "NetArea NETMAIL C:\\MAIL\\Msg\\NETMAIL\r\nBadArea BAD C:\\MAIL\\Msg\\BAD\r\n"
            "EchoArea  FIDO         C:\\MAIL\\Msg\\FIDO      -$m200    2:250/0\r\n");
  ASSERT_TRUE(append_areas(ctx_, AreaConfig::kMsged, {{{"FIDO"}, "FIDO"}}).changed());
  EXPECT_EQ(st_.read("Msged.Cfg"),
            "Name Some Sysop\r\n"
            "Squish E \"FIDO             Echo\"  C:\\MAIL\\Msg\\FIDO        FIDO\r\n");
}

// A line that Msged.Cfg holds already for a new area (left behind by an
// earlier setup, indented or in a later run) gives way to the appended one:
// else Msged would show the old base while the tosser fills the new one.
TEST_F(AreaAppenders, TheAppendedMsgedLineIsTheOnlyLineOfItsArea) {
  st_.write("Msged.Cfg",
            "Squish E \"FIDONEWS Echo\"  C:\\MAIL\\Msg\\FIDONEWS  FIDONEWS\r\n"
            "  Squish E \"UNIX old\"  C:\\OLD\\UNIX  UNIX\r\n"
            "; other areas\r\n"
            "Squish E \"Fido\"  C:\\OLD\\FIDO  fido\r\n"
            "Squish E \"Unixes\"  C:\\MAIL\\Msg\\UNIXES  UNIXES\r\n");
  const UpdatePlan plan = {{{"UNIX"}, "UNIX"}, {{"FIDO"}, "FIDO"}};
  ASSERT_TRUE(append_areas(ctx_, AreaConfig::kMsged, plan).changed());
  const std::string once =
      "Squish E \"FIDONEWS Echo\"  C:\\MAIL\\Msg\\FIDONEWS  FIDONEWS\r\n"
      "Squish E \"UNIX             Echo\"  C:\\MAIL\\Msg\\UNIX        UNIX\r\n"
      "Squish E \"FIDO             Echo\"  C:\\MAIL\\Msg\\FIDO        FIDO\r\n"
      "; other areas\r\n"
      "Squish E \"Unixes\"  C:\\MAIL\\Msg\\UNIXES  UNIXES\r\n";
  EXPECT_EQ(st_.read("Msged.Cfg"), once);
  const std::string backup = st_.read("msged.bak");

  // A second run (the completion of a cut-short update) changes nothing.
  const UpdateOutcome again = append_areas(ctx_, AreaConfig::kMsged, plan);
  EXPECT_EQ(again.kind, UpdateOutcome::kUnchanged);
  EXPECT_EQ(st_.read("Msged.Cfg"), once);
  EXPECT_EQ(st_.read("msged.bak"), backup);
}

// The block is built from the catalogue that was read: every area still in
// Squish.Cfg keeps its per-area lines, in every section.
TEST_F(AreaAppenders, RebuiltBlockKeepsEveryConfiguredArea) {
  const std::string old = st_.read("MAIL.BAT");
  ASSERT_TRUE(rebuild_mail_bat(ctx_).changed());
  const std::string bat = st_.read("MAIL.BAT");
  for (const char* tool : {"SQPack  ", "SQInfo ", "SQFix ", "SQReidx ", "SQSet "}) {
    std::size_t at = 0;
    while ((at = old.find(tool, at)) != std::string::npos) {
      const std::string line = old.substr(at, old.find('\n', at) + 1 - at);
      EXPECT_NE(bat.find(line), std::string::npos) << line;
      at += line.size();
    }
  }
  EXPECT_EQ(bat, old);  // the sample's block is the one its Squish.Cfg gives
}

TEST_F(AreaAppenders, MailBatLeftAloneWhenTheBlockHasNoPlaceOrNoCatalogue) {
  struct Case {
    std::string bat;
    bool remove_squish;
    std::string reason;
  } cases[] = {
      {"@echo off\r\ngoto dos\r\n:dos\r\n", false, "Mail.Bat has no :sqp line"},
      {"@echo off\r\n:sqp\r\nSQPack  C:\\MAIL\\Msg\\FIDO\r\n", false,
       "Mail.Bat has a :sqp line but no :dos line below it"},
      {"@echo off\r\n:sqp\r\nSQPack  C:\\MAIL\\Msg\\FIDO\r\n:dos\r\n", true,
       "the areas of Squish.Cfg could not be read"},
      {"@echo off\r:sqp\r:dos\r", false,
       "its lines end in CR alone, which the station's tools do not read"},
  };
  for (const Case& c : cases) {
    test::StationFixture st;
    RunContext ctx = st.context(con_);
    st.write("MAIL.BAT", c.bat);
    if (c.remove_squish) std::remove((st.dir() + "/Squish.Cfg").c_str());
    const UpdateOutcome r = rebuild_mail_bat(ctx);
    // A block with no place is passed over on purpose; one whose areas
    // cannot be read is still to be written, so the step failed.
    EXPECT_EQ(r.kind, c.remove_squish ? UpdateOutcome::kFailed : UpdateOutcome::kUnchanged)
        << c.reason;
    EXPECT_EQ(r.reason, c.reason);
    EXPECT_EQ(st.read("MAIL.BAT"), c.bat);
    EXPECT_FALSE(st.exists("mail.bak")) << c.reason;
  }
}

}  // namespace
}  // namespace dz
