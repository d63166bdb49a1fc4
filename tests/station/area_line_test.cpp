/*
 * Checks the reading of area lines at three levels: the fields of one line, the places of area
 * lines in a whole text, and the set of tags taken from that text. parse_area_line returns nothing
 * for a line that is no area, while area_lines adds to each parsed line its index and offset. The
 * last test covers base_name_of, which works on a path alone.
 */
#include "station/area_line.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

// The keyword must be the first word, in any case, and a CR separates words as a blank does. The
// first "-$" word before a semicolon is the limit, kept as written. A missing tag or path leaves
// an empty field but the line is still an area, unlike in parse_catalogue, which drops a line
// without a path.
TEST(ParseAreaLine, FieldsAsTheTosserReadsThem) {
  struct Case {
    std::string_view line;
    bool area;
    AreaKind kind;
    std::string_view tag, path, limit;
  };
  const Case cases[] = {
      {"EchoArea  FIDO  C:\\MAIL\\Msg\\FIDO  -$m200 2:250/100", true, AreaKind::kEcho, "FIDO",
       "C:\\MAIL\\Msg\\FIDO", "-$m200"},
      {"echoarea\tFido.Test\tC:\\MAIL\\Msg\\FIDOTEST\t-$", true, AreaKind::kEcho, "Fido.Test",
       "C:\\MAIL\\Msg\\FIDOTEST", "-$"},
      {"NetArea NETMAIL C:\\MAIL\\NETMAIL", true, AreaKind::kNet, "NETMAIL", "C:\\MAIL\\NETMAIL",
       ""},
      {"  BADAREA BAD_MSGS C:\\MAIL\\Msg\\Bad", true, AreaKind::kBad, "BAD_MSGS",
       "C:\\MAIL\\Msg\\Bad", ""},
      {"\t DupeArea DUPES /var/spool/dupes -$", true, AreaKind::kDupe, "DUPES", "/var/spool/dupes",
       "-$"},
      {"EchoArea CRTAG\rC:\\MAIL\\CR\r", true, AreaKind::kEcho, "CRTAG", "C:\\MAIL\\CR", ""},
      {"EchoArea X C:\\MAIL\\X -p -$m5 -$m9 2:250/1", true, AreaKind::kEcho, "X", "C:\\MAIL\\X",
       "-$m5"},
      {"EchoArea X C:\\MAIL\\X ; -$m5 FIDO", true, AreaKind::kEcho, "X", "C:\\MAIL\\X", ""},
      {"EchoArea X C:\\MAIL\\X;comment", true, AreaKind::kEcho, "X", "C:\\MAIL\\X", ""},
      {"EchoArea NOPATH", true, AreaKind::kEcho, "NOPATH", "", ""},
      {"EchoArea", true, AreaKind::kEcho, "", "", ""},
      {"EchoAreaX FIDO C:\\MAIL\\FIDO", false, AreaKind::kEcho, "", "", ""},
      {"; EchoArea FIDO C:\\MAIL\\FIDO", false, AreaKind::kEcho, "", "", ""},
      {"  ;EchoArea FIDO C:\\MAIL\\FIDO", false, AreaKind::kEcho, "", "", ""},
      {"Origin EchoArea FIDO C:\\MAIL\\FIDO", false, AreaKind::kEcho, "", "", ""},
      {"", false, AreaKind::kEcho, "", "", ""},
  };
  for (const Case& c : cases) {
    const std::optional<AreaLine> a = parse_area_line(c.line);
    ASSERT_EQ(a.has_value(), c.area) << c.line;
    // For a line that is no area the remaining columns of the row are only fillers, and there is
    // no value to read.
    if (!a) continue;
    EXPECT_EQ(a->kind, c.kind) << c.line;
    EXPECT_EQ(a->tag, c.tag) << c.line;
    EXPECT_EQ(a->path, c.path) << c.line;
    EXPECT_EQ(a->limit, c.limit) << c.line;
  }
}

TEST(ParseAreaLine, LimitTokenIsAViewIntoTheLine) {
  const std::string_view line = "EchoArea A C:\\A -$M500 -p";
  const AreaLine a = *parse_area_line(line);
  // The subtraction is valid only while limit points into the same characters as line; a copy
  // would break it. Here the offset is 16, which lets a caller find the limit's place in the text.
  EXPECT_EQ(static_cast<std::size_t>(a.limit.data() - line.data()), line.find("-$M500"));
}

TEST(AreaLines, PlacesOfEveryAreaLineUpToCtrlZ) {
  const std::string_view text =
      "; comment EchoArea COMMENTED C:\\X\r\n"
      "NetArea NETMAIL C:\\MAIL\\NETMAIL\r\n"
      "  EchoArea FIDO C:\\MAIL\\Msg\\FIDO\r\n"
      "Compress Compress.Cfg\r\n"
      "echoarea Last C:\\MAIL\\Msg\\LAST"
      "\x1a"
      "EchoArea AFTER C:\\MAIL\\Msg\\AFTER\r\n";
  const std::vector<PlacedAreaLine> lines = area_lines(text);
  ASSERT_EQ(lines.size(), 3u);
  // The index counts all lines from 0, so the comment line takes 0 and NETMAIL gets 1. The offset
  // marks the start of the line with its indentation, and the line text leaves out CR LF.
  EXPECT_EQ(lines[0].index, 1u);
  EXPECT_EQ(lines[1].index, 2u);
  EXPECT_EQ(lines[1].offset, text.find("  EchoArea FIDO"));
  EXPECT_EQ(lines[1].line, "  EchoArea FIDO C:\\MAIL\\Msg\\FIDO");
  EXPECT_EQ(lines[2].area.tag, "Last");

  // Tags of net areas count too. Lookup ignores case, so "fido" finds FIDO, but needs the whole
  // tag: "FID" finds nothing.
  const NameSet tags = configured_tags(text);
  EXPECT_EQ(tags.size(), 3u);
  for (const char* t : {"NETMAIL", "fido", "LAST"}) EXPECT_TRUE(tags.contains(t)) << t;
  for (const char* t : {"COMMENTED", "AFTER", "FID"}) EXPECT_FALSE(tags.contains(t)) << t;
}

// Both kinds of slash separate. A path that ends in one has an empty base name, and a path without
// any is its own base name.
TEST(BaseNameOf, PartAfterTheLastSeparator) {
  EXPECT_EQ(base_name_of("C:\\MAIL\\Msg\\FIDO"), "FIDO");
  EXPECT_EQ(base_name_of("/var/spool/dupes"), "dupes");
  EXPECT_EQ(base_name_of("C:\\MAIL\\"), "");
  EXPECT_EQ(base_name_of("LOCAL"), "LOCAL");
}

}  // namespace
}  // namespace dz
