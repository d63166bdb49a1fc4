/*
 * Checks how lines of Msged.Cfg are taken apart: read_msged_line finds the keyword, the type
 * letter and the remaining fields, and msged_area_tag finds the tag behind the path.
 */
#include "station/msged_line.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

// The type is the first letter of the second word in upper case, so "Ep" gives E. "SquishE" is one
// word and no keyword, which leaves the quote as type.
TEST(ReadMsgedLine, KeywordTypeAndFields) {
  struct Case {
    std::string_view line;
    MsgedLine::Keyword keyword;
    char type;
    bool area;
  } cases[] = {
      {"Squish E \"A\" C:\\A A", MsgedLine::kSquish, 'E', true},
      {"  squish\tl \"A\" C:\\A A", MsgedLine::kSquish, 'L', true},
      {"Fido Ep C:\\A\\ A", MsgedLine::kFido, 'E', true},
      {"Fido N \"Net\" C:\\NET\\", MsgedLine::kFido, 'N', false},
      {"SquishE \"Glued\" C:\\G G", MsgedLine::kNone, '"', false},
      {"; Squish E \"A\" C:\\A A", MsgedLine::kNone, 0, false},
      {"Squish", MsgedLine::kSquish, 0, false},
  };
  for (const Case& c : cases) {
    const MsgedLine m = read_msged_line(c.line);
    EXPECT_EQ(m.keyword, c.keyword) << c.line;
    EXPECT_EQ(m.type, c.type) << c.line;
    EXPECT_EQ(m.echo_or_local(), c.area) << c.line;
  }
  // The fields keep their outer blanks and end before the semicolon.
  EXPECT_EQ(read_msged_line("Squish E \"T\" C:\\X X ; note").fields, " \"T\" C:\\X X ");
}

TEST(MsgedAreaTag, TheWordBehindThePath) {
  struct Case {
    std::string_view line, tag;
  };
  // A quoted title may hold blanks or touch the path. An unclosed quote gives no tag, and words
  // behind the tag are ignored.
  const Case cases[] = {
      {"Squish E \"FIDO             Echo\"  C:\\MAIL\\Msg\\FIDO        FIDO", "FIDO"},
      {"squish e \"Fido News\" C:\\MAIL\\Msg\\FIDONEWS fidonews 2:250/100", "fidonews"},
      {"Fido E \"Title\"C:\\MAIL\\ECHO\\ ECHOTAG", "ECHOTAG"},
      {"Squish Ep\t\"Tabbed\"\tC:\\MAIL\\Msg\\TAB\tTABTAG", "TABTAG"},
      {"Squish E C:\\MAIL\\Msg\\NOTITLE NOTITLE", "NOTITLE"},
      {"Squish E /var/mail/notitle NOTITLE", "NOTITLE"},
      {"Squish E Oneword C:\\MAIL\\Msg\\ONE ONEWORD", "ONEWORD"},
      {"Squish L \"Local\" C:\\MAIL\\Msg\\LOCAL", ""},
      {"Squish E \"Unclosed C:\\MAIL\\Msg\\X X", ""},
      {"Squish E", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(msged_area_tag(c.line), c.tag) << c.line;
}

}  // namespace
}  // namespace dz
