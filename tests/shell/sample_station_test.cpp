// The bundled sample station is what the demo and the job tests stand on:
// its files must be what the program and the station's tools expect.
#include <gtest/gtest.h>

#include <algorithm>

#include "area_files/mail_bat_splice.hpp"
#include "area_files/maintenance_block.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/posix_host.hpp"
#include "station/area_catalogue.hpp"
#include "station/zut_cfg.hpp"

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
  const std::string block =
      maintenance_block(parse_catalogue(sample("Squish.Cfg")), "C:\\MAIL\\Msg", false, "\r\n");
  Splice same = mail_bat_with(bat, block);
  ASSERT_EQ(same.outcome, Splice::kDone);
  EXPECT_EQ(same.text, bat);
}

TEST(SampleStation, ZuttimerBatRunsUnderTheShell) {
  PosixHost host;
  EXPECT_EQ(host.run_batch(sample_path("zuttimer.bat")), 0);
}

}  // namespace
}  // namespace dz
