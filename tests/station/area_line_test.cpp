#include "station/area_line.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(SquishCfgLines, EchoAreaLineByItsFirstEightCharacters) {
  EXPECT_TRUE(is_echoarea_line("EchoArea FIDO C:\\MAIL\\FIDO"));
  EXPECT_TRUE(is_echoarea_line("ECHOAREA"));
  EXPECT_TRUE(is_echoarea_line("echoAREAx"));
  EXPECT_FALSE(is_echoarea_line(" EchoArea FIDO C:\\MAIL\\FIDO"));
  EXPECT_FALSE(is_echoarea_line(";EchoArea FIDO C:\\MAIL\\FIDO"));
  EXPECT_FALSE(is_echoarea_line("EchoAre"));
}

TEST(SquishCfgLines, TagAndBaseNameOfAreaLines) {
  struct Case {
    std::string_view line, tag, base;
  };
  const Case cases[] = {
      {"EchoArea  FIDO  C:\\MAIL\\Msg\\FIDO  -$m200 2:250/100", "FIDO", "FIDO"},
      {"echoarea\tFido.Test\tC:\\MAIL\\Msg\\FIDOTEST\t-$", "Fido.Test", "FIDOTEST"},
      {"NetArea NETMAIL C:\\MAIL\\NETMAIL", "NETMAIL", "NETMAIL"},
      {"  BADAREA BAD_MSGS C:\\MAIL\\Msg\\Bad", "BAD_MSGS", "Bad"},
      {"DupeArea DUPES /var/spool/fido/dupes -$", "DUPES", "dupes"},
      {"EchoArea LOCAL LOCALBASE", "LOCAL", "LOCALBASE"},
      {"EchoArea CRTAG\rC:\\MAIL\\CR\r", "CRTAG", "CR"},
      {"EchoArea EMPTY C:\\MAIL\\", "EMPTY", ""},
      {"EchoArea NOPATH", "NOPATH", ""},
      {"EchoArea", "", ""},
      {"EchoArea   ", "", ""},
      {"EchoAreaX FIDO C:\\MAIL\\FIDO", "", ""},
      {"; EchoArea FIDO C:\\MAIL\\FIDO", "", ""},
      {"Origin EchoArea FIDO C:\\MAIL\\FIDO", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(area_tag(c.line), c.tag) << c.line;
    EXPECT_EQ(area_base_name(c.line), c.base) << c.line;
  }
}

TEST(SquishCfgLines, DefinesTagComparesTheWholeTagField) {
  const std::string_view line = "EchoArea FIDONEWS C:\\MAIL\\Msg\\FIDONEWS -$m200 2:250/100";
  EXPECT_TRUE(defines_tag(line, "FIDONEWS"));
  EXPECT_TRUE(defines_tag(line, "fidonews"));
  EXPECT_FALSE(defines_tag(line, "FIDO"));
  EXPECT_FALSE(defines_tag(line, "FIDONEWSX"));
  EXPECT_FALSE(defines_tag(line, ""));
  EXPECT_FALSE(defines_tag("EchoArea FIDONEWSX C:\\MAIL\\Msg\\FIDONEWS", "FIDONEWS"));
  EXPECT_FALSE(defines_tag("EchoArea OTHER C:\\MAIL\\FIDONEWS FIDONEWS", "FIDONEWS"));
  // Only EchoArea lines are definitions that a new area replaces.
  EXPECT_FALSE(defines_tag("NetArea FIDONEWS C:\\MAIL\\NET", "FIDONEWS"));
}

TEST(SquishCfgLines, ConfiguredTagsOfEveryAreaKindUpToCtrlZ) {
  const std::string_view text =
      "; comment EchoArea COMMENTED C:\\X\r\n"
      "NetArea NETMAIL C:\\MAIL\\NETMAIL\r\n"
      "BadArea BAD C:\\MAIL\\Msg\\BAD\r\n"
      "DupeArea DUPES C:\\MAIL\\Msg\\DUPES\r\n"
      "EchoArea FIDO C:\\MAIL\\Msg\\FIDO\r\n"
      "Compress Compress.Cfg\r\n"
      "echoarea Last C:\\MAIL\\Msg\\LAST"
      "\x1a"
      "EchoArea AFTER C:\\MAIL\\Msg\\AFTER\r\n";
  EXPECT_EQ(configured_tags(text),
            (std::vector<std::string>{"NETMAIL", "BAD", "DUPES", "FIDO", "Last"}));
}

}  // namespace
}  // namespace dz
