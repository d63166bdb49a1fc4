/*
 * Checks how parse_catalogue turns the text of Squish.Cfg into entries, each with a path and a
 * limit in the form shown to the operator. Small texts go in, and pairs() reduces the result to
 * string pairs that can be compared in one step. The tests cover the reading of single lines, then
 * the order and end of a whole file, then lengths and counts well above the ordinary.
 */
#include "station/area_catalogue.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

using Entries = std::vector<CatalogueEntry>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Entries as (path, option) pairs, which GoogleTest compares and prints.
Pairs pairs(const Entries& entries) {
  Pairs p;
  for (const CatalogueEntry& e : entries) p.emplace_back(e.path, e.limit_shown);
  return p;
}

// The shown limit is the first word beginning with "-$", in upper case and cut to seven
// characters: -$m12345678 becomes -$M1234, while -$m123 is short enough to stay whole. Without
// such a word it is "n/a". A semicolon ends the line even when it touches the path, and an area
// line without a path gives no entry.
TEST(ParseCatalogue, OneLineEach) {
  struct Case {
    std::string_view text;
    Pairs entries;
  };
  const Case cases[] = {
      {"echoarea FIDO C:\\MAIL\\FIDO -$m200 1:2/3\n", {{"C:\\MAIL\\FIDO", "-$M200"}}},
      {"EchoArea NET C:\\MAIL\\NET\r\n", {{"C:\\MAIL\\NET", "n/a"}}},
      {"EchoArea NET C:\\MAIL\\NET", {{"C:\\MAIL\\NET", "n/a"}}},
      {"EchoArea X C:\\MAIL\\X -$\n", {{"C:\\MAIL\\X", "-$"}}},
      {"EchoArea X C:\\MAIL\\X -$\r\n", {{"C:\\MAIL\\X", "-$"}}},
      // The path is the word after the tag, with or without a drive letter.
      {"EchoArea NOCOLON \\MAIL\\NOCOLON -$m50\n", {{"\\MAIL\\NOCOLON", "-$M50"}}},
      {"EchoArea REL MAIL\\REL -$m50 1:2/3\n", {{"MAIL\\REL", "-$M50"}}},
      {"EchoArea L C:\\MAIL\\L -$m12345678 2:250/1\n", {{"C:\\MAIL\\L", "-$M1234"}}},
      {"EchoArea L C:\\MAIL\\L -$m1234\n", {{"C:\\MAIL\\L", "-$M1234"}}},
      {"EchoArea L C:\\MAIL\\L -$m123\n", {{"C:\\MAIL\\L", "-$M123"}}},
      // Words split at blanks and tabs, as the tosser splits them; a "-$" in
      // the path is no option.
      {"EchoArea T\tC:\\MAIL\\T\t-$m5\n", {{"C:\\MAIL\\T", "-$M5"}}},
      {"EchoArea T C:\\a-$b\\x y\n", {{"C:\\a-$b\\x", "n/a"}}},
      {"EchoArea S C:\\MAIL\\S -$m5 -$m9\n", {{"C:\\MAIL\\S", "-$M5"}}},
      // Indented lines are areas; comments and other keywords are not.
      {" EchoArea X C:\\MAIL\\X\n;EchoArea Y C:\\MAIL\\Y\nNetArea N C:\\MAIL\\N\n",
       {{"C:\\MAIL\\X", "n/a"}}},
      {"\tEchoArea X C:\\MAIL\\X ; -$m5\n", {{"C:\\MAIL\\X", "n/a"}}},
      {"EchoArea X C:\\MAIL\\X;-$m5\n", {{"C:\\MAIL\\X", "n/a"}}},
      {"EchoAreaX C:\\MAIL\\X\n", {}},
      {"EchoArea NOPATH\n", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(pairs(parse_catalogue(c.text)), c.entries) << c.text;
}

TEST(ParseCatalogue, FileOrderEveryLineOnceUpToCtrlZ) {
  // The literal is split after \x1a because the E of EchoArea is a hex digit and would otherwise
  // be taken into the escape. Area C has no line end but still counts, since Ctrl-Z closes it;
  // area D lies behind Ctrl-Z and is dropped.
  const std::string_view text =
      "; Squish.Cfg\r\n"
      "EchoArea A C:\\MAIL\\Msg\\A -$m100 2:250/100\r\n"
      "\r\n"
      "ECHOAREA B C:\\MAIL\\Msg\\B\r\n"
      "EchoArea C C:\\MAIL\\Msg\\C -$s\x1a"
      "EchoArea D C:\\MAIL\\Msg\\D\r\n";
  EXPECT_EQ(pairs(parse_catalogue(text)), (Pairs{{"C:\\MAIL\\Msg\\A", "-$M100"},
                                                 {"C:\\MAIL\\Msg\\B", "n/a"},
                                                 {"C:\\MAIL\\Msg\\C", "-$S"}}));
}

TEST(ParseCatalogue, LongLinesAndPathsWholeAndNoCountLimit) {
  const std::string long_path = "C:\\" + std::string(300, 'P');
  // The path has 303 characters and the option starts at offset 718, so a fixed line buffer of
  // ordinary size would lose one or the other.
  std::string text = "EchoArea LONG " + long_path + " " + std::string(400, ' ') + "-$m7 1:2/3\n";
  for (int i = 0; i < 150; ++i)
    text += "EchoArea A" + std::to_string(i) + " C:\\M\\A" + std::to_string(i) + "\n";
  const Entries entries = parse_catalogue(text);
  // One long line and 150 short ones make 151 entries, so index 150 is area A149. The assertion
  // stops the test before a short result could be indexed out of range.
  ASSERT_EQ(entries.size(), 151u);
  EXPECT_EQ(entries[0].path, long_path);
  EXPECT_EQ(entries[0].limit_shown, "-$M7");
  EXPECT_EQ(entries[150].path, "C:\\M\\A149");
}

}  // namespace
}  // namespace dz
