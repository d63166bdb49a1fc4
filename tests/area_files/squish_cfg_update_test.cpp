/*
 * Checks the text that adding areas gives Squish.Cfg, working on strings without a file.
 * echoarea_line lays out one planned area from the station settings; squish_cfg_with drops old
 * EchoArea lines that define a tag of the plan and puts the new lines behind the first run of such
 * lines. The fixture's with() builds the plan, and new_lines_ spells out the lines expected for
 * two_, so those two must change together.
 */
#include "area_files/squish_cfg_update.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

Settings station_settings() {
  Settings cfg;
  cfg.message_base_parent = "C:\\MAIL";
  cfg.default_limit = "300";
  cfg.link_address = "2:250/100";
  return cfg;
}

TEST(EchoAreaLine, EachLimitChoice) {
  struct Case {
    PlannedArea area;
    std::string_view line;
  };
  // The widths are minimums: the tag fills 11 columns, the base 8 and the option 6, and longer
  // values push the rest right. An area without a limit of its own takes default_limit, and a
  // local one ends at -$ with no address.
  const Case cases[] = {
      {{{"FIDO"}, "FIDO"}, "EchoArea  FIDO         C:\\MAIL\\Msg\\FIDO      -$m300  2:250/100"},
      {{{"FIDO", AreaLimit::of(500)}, "FIDO"},
       "EchoArea  FIDO         C:\\MAIL\\Msg\\FIDO      -$m500  2:250/100"},
      {{{"FIDO", AreaLimit::of(5)}, "FIDO"},
       "EchoArea  FIDO         C:\\MAIL\\Msg\\FIDO      -$m5    2:250/100"},
      {{{"FIDO", AreaLimit::of(12345)}, "FIDO"},
       "EchoArea  FIDO         C:\\MAIL\\Msg\\FIDO      -$m12345  2:250/100"},
      {{{"FIDO", AreaLimit::no_size()}, "FIDO"},
       "EchoArea  FIDO         C:\\MAIL\\Msg\\FIDO      -$m     2:250/100"},
      {{{"FIDO", AreaLimit::local()}, "FIDO"},
       "EchoArea  FIDO         C:\\MAIL\\Msg\\FIDO      -$"},
      {{{"FIDONEWS.TEST"}, "FIDOTEST"},
       "EchoArea  FIDONEWS.TEST  C:\\MAIL\\Msg\\FIDOTEST  -$m300  2:250/100"},
      {{{"ELEVEN_CHAR"}, "ELEVEN_C"},
       "EchoArea  ELEVEN_CHAR  C:\\MAIL\\Msg\\ELEVEN_C  -$m300  2:250/100"},
  };
  const Settings cfg = station_settings();
  for (const Case& c : cases) EXPECT_EQ(echoarea_line(c.area, cfg), c.line) << c.area.area.tag;
}

TEST(EchoAreaLine, LongAddressIsWrittenWhole) {
  Settings cfg = station_settings();
  cfg.link_address = "21:1234/5678.9";
  // The address is set right in ten columns after one blank, so the nine characters of 2:250/100
  // show two blanks in front and these fourteen show one.
  EXPECT_EQ(echoarea_line({{"X"}, "X"}, cfg),
            "EchoArea  X            C:\\MAIL\\Msg\\X         -$m300 21:1234/5678.9");
}

class SquishCfgWith : public ::testing::Test {
 protected:
  ConfigUpdate with(std::string_view old_text, const NewAreaList& areas) {
    UpdatePlan plan;
    for (const NewArea& a : areas) plan.push_back({a, a.tag.substr(0, 8)});
    return squish_cfg_with(old_text, plan, station_settings());
  }
  const NewAreaList two_ = {{"NEWONE"}, {"LOCAL", AreaLimit::local()}};
  const std::string new_lines_ =
      "EchoArea  NEWONE       C:\\MAIL\\Msg\\NEWONE    -$m300  2:250/100\n"
      "EchoArea  LOCAL        C:\\MAIL\\Msg\\LOCAL     -$\n";
};

TEST_F(SquishCfgWith, NewLinesFollowTheRunAndDefiningLinesGo) {
  const std::string_view old_text =
      "; Squish.Cfg\n"
      "NetArea NETMAIL C:\\MAIL\\NETMAIL\n"
      "EchoArea FIDO C:\\MAIL\\Msg\\FIDO -$m200 2:250/100\n"
      "EchoArea NEWONEX C:\\MAIL\\Msg\\NEWONEX 2:250/100\n"
      "echoarea newone C:\\MAIL\\Msg\\OLDNEW -$m10 2:250/5 2:250/6\n"
      "EchoArea OTHER C:\\MAIL\\Msg\\NEWONE ; holds NEWONE\n"
      "; end of areas\n"
      "Compress Compress.Cfg\n";
  // The keyword and the tag match in either case. The tag alone decides: NEWONEX is longer, and
  // OTHER has NEWONE just in its path and comment, so both stay.
  const ConfigUpdate u = with(old_text, two_);
  EXPECT_TRUE(u.added);
  EXPECT_EQ(u.text,
            "; Squish.Cfg\n"
            "NetArea NETMAIL C:\\MAIL\\NETMAIL\n"
            "EchoArea FIDO C:\\MAIL\\Msg\\FIDO -$m200 2:250/100\n"
            "EchoArea NEWONEX C:\\MAIL\\Msg\\NEWONEX 2:250/100\n"
            "EchoArea OTHER C:\\MAIL\\Msg\\NEWONE ; holds NEWONE\n" +
                new_lines_ +
                "; end of areas\n"
                "Compress Compress.Cfg\n");
}

TEST_F(SquishCfgWith, RunAtTheEndOfTheFile) {
  const std::string head = "Origin x\nEchoArea FIDO C:\\MAIL\\Msg\\FIDO";
  EXPECT_EQ(with(head + "\n", two_).text, head + "\n" + new_lines_);
  // Without a final line end the head gets one first, or the new line would join the FIDO line.
  EXPECT_EQ(with(head, two_).text, head + "\n" + new_lines_);
  // The unterminated last line is the one replaced: the line before it ends.
  EXPECT_EQ(with(head + "\nEchoArea NEWONE C:\\OLD", two_).text, head + "\n" + new_lines_);
}

TEST_F(SquishCfgWith, NoEchoAreaLineGetsTheNewLinesAtTheEndNoNewAreaNothing) {
  const std::string no_areas = "NetArea NETMAIL C:\\MAIL\\NETMAIL\n; EchoArea OLD C:\\X\n";
  const ConfigUpdate none = with(no_areas, two_);
  EXPECT_TRUE(none.added);
  EXPECT_EQ(none.text, no_areas + new_lines_);

  // A commented EchoArea line starts no run, but an indented one does, so here the new lines go
  // before X.
  const std::string indented = "NetArea NETMAIL C:\\MAIL\\NETMAIL\n\t EchoArea IND C:\\X\nX\n";
  EXPECT_EQ(with(indented, two_).text,
            "NetArea NETMAIL C:\\MAIL\\NETMAIL\n\t EchoArea IND C:\\X\n" + new_lines_ + "X\n");

  const std::string areas = "EchoArea FIDO C:\\MAIL\\Msg\\FIDO\n\x1atail";
  // With nothing to add the text comes back unchanged, the bytes behind Ctrl-Z included.
  const ConfigUpdate empty_list = with(areas, {});
  EXPECT_FALSE(empty_list.added);
  EXPECT_EQ(empty_list.text, areas);
}

TEST_F(SquishCfgWith, EveryRunIsFilteredAndNewLinesFollowTheFirst) {
  const std::string_view old_text =
      "EchoArea FIDO C:\\MAIL\\Msg\\FIDO\n"
      "EchoArea LOCAL C:\\MAIL\\Msg\\OLDLOCAL\n"
      "; second group\n"
      "EchoArea NEWONE C:\\MAIL\\Msg\\OLDNEW\n"
      "EchoArea MORE C:\\MAIL\\Msg\\MORE\n";
  // Removing the LOCAL line does not move the insertion point, and the second run loses NEWONE
  // without getting the new lines again.
  EXPECT_EQ(with(old_text, two_).text, "EchoArea FIDO C:\\MAIL\\Msg\\FIDO\n" + new_lines_ +
                                           "; second group\n"
                                           "EchoArea MORE C:\\MAIL\\Msg\\MORE\n");
}

TEST_F(SquishCfgWith, CrLfFileKeepsItsLinesByteForByte) {
  // A lone CR and a blank before the line end belong to the kept lines.
  const std::string_view old_text =
      "Origin \rodd\r\n"
      "EchoArea FIDO C:\\MAIL\\Msg\\FIDO  \r\n"
      "EchoArea NEWONE C:\\MAIL\\Msg\\NEWONE\r\n"
      "Mixed LF only\n"
      "\r\n";
  // The new lines take CR LF although one line of the file ends in LF alone, and that line is not
  // converted.
  EXPECT_EQ(with(old_text, two_).text,
            "Origin \rodd\r\n"
            "EchoArea FIDO C:\\MAIL\\Msg\\FIDO  \r\n"
            "EchoArea  NEWONE       C:\\MAIL\\Msg\\NEWONE    -$m300  2:250/100\r\n"
            "EchoArea  LOCAL        C:\\MAIL\\Msg\\LOCAL     -$\r\n"
            "Mixed LF only\n"
            "\r\n");
}

TEST_F(SquishCfgWith, BytesFromCtrlZOnStayBehind) {
  // Byte 1A is the DOS end-of-file mark: the EchoArea line behind it is kept although it defines
  // NEWONE. The literal is split there because E is a hex digit and would extend the escape.
  EXPECT_EQ(with("EchoArea FIDO C:\\F\x1a"
                 "EchoArea NEWONE C:\\N\n",
                 two_)
                .text,
            "EchoArea FIDO C:\\F\n" + new_lines_ +
                "\x1a"
                "EchoArea NEWONE C:\\N\n");
}

}  // namespace
}  // namespace dz
