// The bundled sample station is what the demo and the job tests stand on:
// its files must be what the program and the station's tools expect.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "area_files/mail_bat_splice.hpp"
#include "area_files/maintenance_block.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/posix_host.hpp"
#include "station/area_catalogue.hpp"
#include "station/zut_cfg.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

std::string sample_path(const char* name) {
  return std::string(DZ_SOURCE_DIR) + "/examples/station/" + name;
}

std::string sample(const char* name) {
  PosixFileSystem fs;
  std::string text;
  EXPECT_TRUE(fs.read_file(sample_path(name), &text)) << name;
  return text;
}

TEST(SampleStation, ZutCfgHoldsEverySetting) {
  const std::string text = sample("Zut.Cfg");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 51);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 51);  // DOS form
  ZutCfgResult cfg = parse_zut_cfg(text);
  ASSERT_TRUE(cfg.ok) << cfg.error;
  const Settings& s = cfg.settings;
  EXPECT_EQ(s.display_kind, "COLOR");
  EXPECT_EQ(s.message_base_parent, "C:\\MAIL");
  EXPECT_EQ(s.inbound, "C:\\MAIL\\Inbound");
  EXPECT_EQ(s.outbound, "C:\\MAIL\\Outbound");
  EXPECT_EQ(s.boss_net, "250");
  EXPECT_EQ(s.boss_node, "0");
  EXPECT_EQ(s.link_address, "2:250/0");
  EXPECT_EQ(s.default_limit, "200");
  EXPECT_EQ(s.version, "1.07");
}

TEST(SampleStation, MailBatBlockCoversEveryAreaOfSquishCfg) {
  const std::string bat = sample("MAIL.BAT");
  const std::string block = maintenance_block(parse_catalogue(sample("Squish.Cfg")),
                                              "C:\\MAIL\\Msg\\*.XX?", false, "\r\n");
  Splice same = mail_bat_with(bat, block);
  ASSERT_EQ(same.outcome, Splice::kDone);
  EXPECT_EQ(same.text, bat);
}

TEST(SampleStation, ZuttimerBatRunsUnderTheShell) {
  PosixHost host;
  EXPECT_EQ(host.run_batch(sample_path("zuttimer.bat")), 0);
}

// What the real tosser needs of the station: its configuration file named
// with -c (-f names its echotoss log, which it appends area tags to), and
// TossBadMsgs, without which the toss after the scan leaves Bad.Sqd as it is.
TEST(SampleStation, TheTosserIsRunAsItReadsItsOptions) {
  const std::string bat = sample("MAIL.BAT");
  EXPECT_NE(bat.find("\r\nSQUISH IN OUT SQUASH -cC:\\MAIL\\Squish.Cfg\r\n"), std::string::npos);
  EXPECT_EQ(bat.find(" -f"), std::string::npos);
  EXPECT_NE(sample("Squish.Cfg").find("\r\nTossBadMsgs "), std::string::npos);
}

// The Linux mail loop with stand-ins for the tosser and for dezaziv that
// record how they were called: the tosser gets the station's configuration
// file with -c (found whatever the case of its name), and no SQUISH variable,
// which the tosser would read as the path of its configuration file.
TEST(SampleStation, MailShGivesTheTosserItsConfigurationAndTossesAgainOnRequest) {
  for (const int dezaziv_code : {0, 1}) {
    test::TempDir dir;
    dir.write("station/SQUISH.CFG", sample("Squish.Cfg"));
    const std::string log = dir.file("calls.log");
    dir.write(
        "bin/tosser",
        "#!/bin/sh\n"
        "{ printf 'tosser'; printf ' %s' \"$@\"; echo \" SQUISH=${SQUISH-unset}\"; } >>\"$LOG\"\n");
    dir.write("bin/dezaziv",
              "#!/bin/sh\n"
              "echo \"dezaziv in $PWD, drive C: $DEZAZIV_DRIVE_C\" >>\"$LOG\"\n"
              "exit " +
                  std::to_string(dezaziv_code) + "\n");
    for (const char* tool : {"bin/tosser", "bin/dezaziv"}) {
      ASSERT_EQ(::chmod(dir.file(tool).c_str(), 0755), 0);
    }
    const std::string cmd = "cd '" + dir.file("station") + "' && env -u SQUISH LOG='" + log +
                            "' TOSSER='" + dir.file("bin/tosser") + "' PATH='" + dir.file("bin") +
                            "':\"$PATH\" DEZAZIV_DRIVE_C=/srv/fido sh '" + sample_path("mail.sh") +
                            "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const std::string toss =
        "tosser in out squash -c" + dir.file("station/SQUISH.CFG") + " SQUISH=unset\n";
    std::string expected = toss + "dezaziv in " + dir.file("station") + ", drive C: /srv/fido\n";
    if (dezaziv_code == 1) expected += toss;
    EXPECT_EQ(dir.read("calls.log"), expected) << "dezaziv ended with " << dezaziv_code;
  }
}

}  // namespace
}  // namespace dz
