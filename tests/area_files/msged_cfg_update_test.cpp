/*
 * Checks the area lines written to Msged.Cfg and where they go. msged_area_line spells one line
 * from a planned area and the settings; msged_cfg_with first drops the old lines that define a
 * planned area, then puts the new lines behind the first run of area lines, or at the end of the
 * file when there is no run. Text outside those changes stays as it was, and the new lines take
 * the line end of the file.
 */
#include "area_files/msged_cfg_update.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

// The default limit is set to 300 so that it would be noticed if it leaked into a line; the
// expected lines hold no limit.
Settings station_settings() {
  Settings cfg;
  cfg.message_base_parent = "C:\\MAIL";
  cfg.default_limit = "300";
  cfg.link_address = "2:250/100";
  return cfg;
}

// Short names are padded to keep the columns: FIDO and LOCAL put "Echo" and "Locl" at the same
// place. The 18 characters of FIDONEWS.TEST.LONG are not cut but push the rest to the right, with
// one space left before "Echo".
TEST(MsgedAreaLine, EchoAndNonEcho) {
  const Settings cfg = station_settings();
  EXPECT_EQ(msged_area_line({{"FIDO"}, "FIDO"}, cfg),
            "Squish E \"FIDO             Echo\"  C:\\MAIL\\Msg\\FIDO        FIDO");
  // Limits play no part in Msged.Cfg.
  EXPECT_EQ(msged_area_line({{"FIDO", AreaLimit::of(500)}, "FIDO"}, cfg),
            msged_area_line({{"FIDO"}, "FIDO"}, cfg));
  // An area without a size limit is still an echo; only a local one turns the line into "L" and
  // "Locl".
  EXPECT_EQ(msged_area_line({{"FIDO", AreaLimit::no_size()}, "FIDO"}, cfg),
            msged_area_line({{"FIDO"}, "FIDO"}, cfg));
  EXPECT_EQ(msged_area_line({{"LOCAL", AreaLimit::local()}, "LOCAL"}, cfg),
            "Squish L \"LOCAL            Locl\"  C:\\MAIL\\Msg\\LOCAL       LOCAL");
  EXPECT_EQ(msged_area_line({{"FIDONEWS.TEST.LONG"}, "FIDOLONG"}, cfg),
            "Squish E \"FIDONEWS.TEST.LONG Echo\"  C:\\MAIL\\Msg\\FIDOLONG    FIDONEWS.TEST.LONG");
}

class MsgedCfgWith : public ::testing::Test {
 protected:
  // Plans every area under the first eight characters of its tag as base name, without the search
  // for a free name that a real plan needs. Tests should therefore use tags that differ within
  // those eight.
  ConfigUpdate with(std::string_view old_text, const NewAreaList& areas) {
    UpdatePlan plan;
    for (const NewArea& a : areas) plan.push_back({a, a.tag.substr(0, 8)});
    return msged_cfg_with(old_text, plan, station_settings());
  }
  // new_lines_ below spells the lines of these two areas in this order and with LF, so it fits
  // only the tests whose text has LF ends.
  const NewAreaList two_ = {{"NEWONE"}, {"LOCAL", AreaLimit::local()}};
  const std::string new_lines_ =
      "Squish E \"NEWONE           Echo\"  C:\\MAIL\\Msg\\NEWONE      NEWONE\n"
      "Squish L \"LOCAL            Locl\"  C:\\MAIL\\Msg\\LOCAL       LOCAL\n";
};

// A line defines the area whose tag stands behind the path, in any case: "newone", "local" without
// a description and the one-word description all go. NEWONE as a description or base name does not
// count, so the NEWONEX line stays.
TEST_F(MsgedCfgWith, DefiningLinesGoOthersWithTheNameInsideStay) {
  const std::string_view old_text =
      "Name \"Sysop\"\n"
      "Squish E \"FIDO Echo\" C:\\MAIL\\Msg\\FIDO FIDO\n"
      "Squish E \"NEWONE old\" C:\\MAIL\\Msg\\OLDNEW newone\n"
      "Squish E \"NEWONE copy\" C:\\MAIL\\Msg\\NEWONE NEWONEX\n"
      "Fido L \"LOCAL notes\" C:\\MAIL\\LOCAL\\ LOCALNOTES\n"
      "squish l C:\\MAIL\\Msg\\OLDLOCAL local\n"
      "Squish E Oneword C:\\MAIL\\Msg\\ONE NEWONE\n"
      "UserList users.lst\n";
  const ConfigUpdate u = with(old_text, two_);
  EXPECT_TRUE(u.added);
  EXPECT_EQ(u.text,
            "Name \"Sysop\"\n"
            "Squish E \"FIDO Echo\" C:\\MAIL\\Msg\\FIDO FIDO\n"
            "Squish E \"NEWONE copy\" C:\\MAIL\\Msg\\NEWONE NEWONEX\n"
            "Fido L \"LOCAL notes\" C:\\MAIL\\LOCAL\\ LOCALNOTES\n" +
                new_lines_ + "UserList users.lst\n");
}

TEST_F(MsgedCfgWith, AnyFidoLineContinuesARunButStartsNone) {
  const std::string run =
      "Squish E \"FIDO\" C:\\MAIL\\Msg\\FIDO FIDO\r\n"
      "Fido N \"Netmail\" C:\\MAIL\\NETMAIL\\\r\n";
  EXPECT_EQ(with(run + "Origin x\r\n", {{"NEWONE"}}).text,
            run +
                "Squish E \"NEWONE           Echo\"  C:\\MAIL\\Msg\\NEWONE      NEWONE\r\n"
                "Origin x\r\n");

  // None of these starts a run, so the new line ends the file.
  const std::string no_run =
      "Fido N \"Netmail\" C:\\MAIL\\NETMAIL\\\r\n"
      "SquishE \"Glued\" C:\\MAIL\\Msg\\G G\r\n"
      "Squish N \"Net\" C:\\MAIL\\Msg\\NET NET\r\n"
      "; Squish E \"Old\" C:\\MAIL\\Msg\\OLD OLD\r\n";
  EXPECT_EQ(with(no_run, {{"NEWONE"}}).text,
            no_run + "Squish E \"NEWONE           Echo\"  C:\\MAIL\\Msg\\NEWONE      NEWONE\r\n");
}

// In the third line the cut at ";" leaves no tag to compare, so the line stays although it ends in
// NEWONE. It still belongs to the run, as the new lines go behind it.
TEST_F(MsgedCfgWith, IndentedAreaLinesAndCommentsAsMsgedReadsThem) {
  const std::string run =
      "  Squish\tE \"A\" C:\\MAIL\\Msg\\A A\n"
      "\tSquish E \"Old\" C:\\MAIL\\Msg\\OLD NEWONE ; replaced\n"
      "Squish E \"B;C\" C:\\MAIL\\Msg\\B NEWONE\n";  // ";" cuts even inside quotes
  EXPECT_EQ(with(run + "Origin x\n", two_).text,
            "  Squish\tE \"A\" C:\\MAIL\\Msg\\A A\n"
            "Squish E \"B;C\" C:\\MAIL\\Msg\\B NEWONE\n" +
                new_lines_ + "Origin x\n");
}

// Without a last line end one is added first; otherwise the new line would be glued to the old
// path.
TEST_F(MsgedCfgWith, RunAtTheEndOfTheFile) {
  const std::string head = "Name x\nFido E \"Old\" C:\\MAIL\\OLD\\ OLD";
  EXPECT_EQ(with(head + "\n", two_).text, head + "\n" + new_lines_);
  EXPECT_EQ(with(head, two_).text, head + "\n" + new_lines_);
}

// The old NEWONE line sits in the second run and is dropped there, yet its replacement goes behind
// the first. Dropping has to cover the whole text, not just the run that gets the new lines.
TEST_F(MsgedCfgWith, SeveralRunsFilteredNewLinesBehindTheFirst) {
  const std::string_view old_text =
      "Squish E \"A\" C:\\MAIL\\Msg\\A A\n"
      "; more\n"
      "Squish E \"B\" C:\\MAIL\\Msg\\B B\n"
      "Squish E \"Old\" C:\\MAIL\\Msg\\OLDNEW NEWONE\n"
      "\x1a junk after the end\n";
  EXPECT_EQ(with(old_text, two_).text, "Squish E \"A\" C:\\MAIL\\Msg\\A A\n" + new_lines_ +
                                           "; more\n"
                                           "Squish E \"B\" C:\\MAIL\\Msg\\B B\n"
                                           "\x1a junk after the end\n");
}

TEST_F(MsgedCfgWith, FileWithoutAreaLinesGetsTheNewLinesAtItsEnd) {
  const std::string text = "Name \"Sysop\"\nAddress 2:250/100";
  const ConfigUpdate u = with(text, two_);
  EXPECT_TRUE(u.added);
  EXPECT_EQ(u.text, text + "\n" + new_lines_);
  // An empty plan adds nothing, and the flag says so.
  EXPECT_FALSE(with(text, {}).added);
}

}  // namespace
}  // namespace dz
