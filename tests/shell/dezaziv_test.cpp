/*
 * Runs the program through the station fixture, from its arguments and scripted keys to the
 * transcript, and checks what each start shows before the job's own work. The usage screen comes
 * before any reading of Zut.Cfg, while the jobs need that file and stop with a message if it is
 * absent or too short. Tests that spoil the file build a fresh fixture for it, since a run leaves
 * its transcript, beeps and sleeps behind in the fixture.
 */
#include "shell/dezaziv.hpp"

#include <gtest/gtest.h>

#include "shell/usage_screen.hpp"
#include "support/fake_clock.hpp"
#include "support/scripted_terminal.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

// The clock of every console in this file; nothing here waits on it.
test::FakeClock clock_;

using test::StationFixture;

TEST(Dezaziv, UsageScreenNeedsNoZutCfg) {
  for (const char* arg : {"-?", "-h", "/H"}) {
    StationFixture st;
    std::remove((st.dir() + "/Zut.Cfg").c_str());
    EXPECT_EQ(st.run("x", {arg}), 0);
    EXPECT_EQ(st.transcript(), std::string(kUsageText) + "\n") << arg;
  }
}

TEST(Dezaziv, BannerOfEveryJob) {
  struct Case {
    const char* arg;
    const char* first_line;
  } cases[] = {
      {"-l", "ZEVAVARE v1.07 "}, {"-a", "ZIZIZAZ v1.07 "}, {"-s", "ZIVORUVA v1.07 "},
      {"-p", "RORUVOD v1.07 "},  {"-x", "ZEDUD v1.07 "},   {"-c", "ZUTCOLOR v1.07 "},
  };
  for (const Case& c : cases) {
    StationFixture st;
    EXPECT_EQ(st.run("", {c.arg}), 0);
    const std::string banner = std::string(c.first_line) + kBannerNotice + "\n";
    EXPECT_EQ(st.transcript().substr(0, banner.size()), banner) << c.arg;
    // Only the colour setup pauses after its banner, once and for 1000 ms.
    EXPECT_EQ(st.clock.sleeps,
              std::string(c.arg) == "-c" ? std::vector<int>{1000} : std::vector<int>{});
  }
  StationFixture timer;
  EXPECT_EQ(timer.run("", {"-t"}), 0);
  EXPECT_EQ(timer.transcript().find(kBannerNotice), std::string::npos);  // no banner
}

TEST(Dezaziv, ColourSetupBannerShowsDuringItsPause) {
  StationFixture st;
  ScriptedTerminal term;
  std::string shown;
  // The callback runs inside the pause, so it catches the row as the user sees it then; after the
  // run the screen may have been redrawn.
  st.clock.on_sleep = [&](int) { shown = term.screen().row_text(1); };
  EXPECT_EQ(st.run(term, {"-c"}), 0);
  EXPECT_EQ(shown, std::string("ZUTCOLOR v1.07 ") + kBannerNotice);
}

TEST(Dezaziv, ZutCfgMissingOrRefused) {
  StationFixture st;
  std::remove((st.dir() + "/Zut.Cfg").c_str());
  EXPECT_EQ(st.run("", {"-l"}), 0);
  EXPECT_EQ(st.transcript(), "Zut.Cfg open failed!\n");
  EXPECT_EQ(st.beeps(), 1);

  StationFixture shorter;
  std::string cfg = shorter.read("Zut.Cfg");
  // Cutting just before the version leaves 45 lines, one short of the 46 needed.
  shorter.write("zut.cfg", cfg.substr(0, cfg.find("1.07|")));  // found in any case
  std::remove((shorter.dir() + "/Zut.Cfg").c_str());
  EXPECT_EQ(shorter.run(""), 0);
  EXPECT_EQ(shorter.transcript(), "Zut.Cfg has 45 lines; at least 46 are needed!\n");
}

TEST(Dezaziv, OrphanScanAppendsMsgToTheBaseDirectory) {
  StationFixture st;
  EXPECT_EQ(st.run("", {"x"}), 0);  // no dash: the orphan scan
  EXPECT_NE(st.transcript().find("Open C:\\MAIL\\Msg\\Bad.Sqd failed!"), std::string::npos);
}

}  // namespace
}  // namespace dz
