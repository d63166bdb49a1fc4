/*
 * Checks how limit choices are merged and then written into the text of an area configuration.
 * Both functions run on string literals, so no station or file is involved. merge_choices gives
 * one entry per area in rising index order, the form in which set_limits is given its choices
 * here; set_limits walks the lines and returns the new text with its counts, its report and its
 * changes. Texts are compared byte for byte, since what the pass does not rewrite must come out as
 * it went in.
 */
#include "areas/limit_pass.hpp"

#include <gtest/gtest.h>

namespace dz {

// GoogleTest finds this by argument-dependent lookup in the namespace of LimitChange, so it has to
// stay outside the unnamed namespace below. Inside it, a failure would print raw bytes.
void PrintTo(const LimitChange& c, std::ostream* os) {
  *os << c.tag << " " << c.old_option << " -> " << c.new_option;
}

namespace {

TEST(MergeChoices, OnePerAreaWithTheLastLimitInCatalogueOrder) {
  const AreaCatalogue areas = {{"A", "C:\\A", "n/a"}, {"B", "C:\\B", "n/a"}, {"C", "C:\\C", "n/a"}};
  // Area 2 is chosen three times, with 10, 20 and 0. The last one wins, and 0 counts as a limit
  // like the others, not as a missing choice.
  const std::vector<LimitChoice> merged = merge_choices(areas, {{2, 10}, {0, 5}, {2, 20}, {2, 0}});
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].index, 0u);
  EXPECT_EQ(merged[0].path, "C:\\A");
  EXPECT_EQ(merged[0].limit, 5);
  EXPECT_EQ(merged[1].index, 2u);
  EXPECT_EQ(merged[1].path, "C:\\C");
  EXPECT_EQ(merged[1].limit, 0);
}

const std::string kSearch = "\r\xB2 Searching ";
const std::string kBlanks = "            ";

TEST(SetLimits, OnlyTheAreasOwnEchoAreaLineChanges) {
  const std::string text =
      "; EchoArea FIDO C:\\MAIL\\FIDO -$m1\r\n"
      "EchoArea FIDO2 C:\\MAIL\\FIDO2 -$m200 1:2/3\r\n"
      "NetArea NET C:\\MAIL\\FIDO -$m5\r\n"
      "EchoArea OTHER C:\\MAIL\\OTHER -$m5 ; was C:\\MAIL\\FIDO\r\n"
      "EchoArea FIDO c:\\mail\\fido -$m200 1:2/3\r\n"
      "EchoArea LAST C:\\MAIL\\LAST -$m9\r\n";
  const LimitPass pass = set_limits(text, {{1, "C:\\MAIL\\FIDO", 50}});
  std::string want = text;
  // Both strings are 20 characters long: the shorter option is padded with one blank, so the
  // columns after it stay where they were.
  want.replace(want.find("c:\\mail\\fido -$m200 "), 20, "c:\\mail\\fido -$m50  ");
  EXPECT_EQ(pass.text, want);
  EXPECT_EQ(pass.lines, 6u);
  EXPECT_EQ(pass.found, 1u);
  EXPECT_EQ(pass.changed, 1u);
  std::string searching;
  // One search notice per line read, comments and NetArea lines included, up to the match on the
  // fifth line. The sixth is counted but not searched, as no choice is left.
  for (int i = 0; i < 5; ++i) searching += kSearch + "C:\\MAIL\\FIDO" + kBlanks;
  EXPECT_EQ(pass.report, searching +
                             "Matched!\n\xB0 EchoArea FIDO c:\\mail\\fido -$m200 1:2/3\n"
                             "\xB2 EchoArea FIDO c:\\mail\\fido -$m50  1:2/3\n");
}

TEST(SetLimits, AreasInFileOrderTheRestCopiedByteForByte) {
  const std::string text =
      "EchoArea A C:\\A -$m1 1:2/3\n"
      "EchoArea B C:\\B 1:2/3\n"
      "EchoArea C C:\\C -$m3   1:2/3\n"
      "EchoArea D C:\\D -$m4\n"
      "EchoArea E C:\\E -$m5\x1a"
      "EchoArea E C:\\E -$m5 after the end\r\n";
  // B has no limit option, C's limit is the one it has, X is not there.
  const LimitPass pass = set_limits(
      text,
      {{0, "C:\\A", 0}, {1, "C:\\B", 7}, {2, "C:\\C", 3}, {4, "C:\\E", 1000}, {5, "C:\\X", 9}});
  // The literal has to break after \x1a: the E that follows is a hex digit and would be read as
  // part of the escape.
  EXPECT_EQ(pass.text,
            "EchoArea A C:\\A -$m  1:2/3\n"
            "EchoArea B C:\\B 1:2/3\n"
            "EchoArea C C:\\C -$m3   1:2/3\n"
            "EchoArea D C:\\D -$m4\n"
            "EchoArea E C:\\E -$m1000\x1a"
            "EchoArea E C:\\E -$m5 after the end\r\n");
  EXPECT_EQ(pass.lines, 5u);
  EXPECT_EQ(pass.found, 4u);
  // A and E change. B is found but has no option to rewrite, and C gets the option it already had.
  EXPECT_EQ(pass.changed, 2u);
  EXPECT_NE(pass.report.find(kSearch + "C:\\B" + kBlanks +
                             "\n\a! Cannot process area 2 * Check Squish Config for correct "
                             "syntax!\n\xB2 EchoArea B C:\\B 1:2/3\n" +
                             kSearch + "C:\\C" + kBlanks),
            std::string::npos)
      << pass.report;
  EXPECT_NE(pass.report.find("Matched!\n\xB0 EchoArea C C:\\C -$m3   1:2/3\n"
                             "\xB2 EchoArea C C:\\C -$m3   1:2/3\n"),
            std::string::npos);
  // No line is left to look for X in: the Ctrl-Z ends the text.
  const std::string last = "\xB2 EchoArea E C:\\E -$m1000\n";
  EXPECT_EQ(pass.report.substr(pass.report.size() - last.size()), last);
}

TEST(SetLimits, NothingChosenOrNothingFound) {
  const std::string text = "EchoArea A C:\\A -$m1\r\nEchoArea B C:\\B -$m2";
  LimitPass none = set_limits(text, {});
  EXPECT_EQ(none.text, text);
  EXPECT_EQ(none.lines, 2u);
  EXPECT_EQ(none.report, "");
  // The chosen path begins with A's whole path, yet A's line must not match: paths are compared in
  // full.
  LimitPass missing = set_limits(text, {{0, "C:\\A\\DEEPER", 5}});
  EXPECT_EQ(missing.text, text);
  EXPECT_EQ(missing.found, 0u);
  EXPECT_EQ(missing.changed, 0u);
  EXPECT_EQ(missing.report,
            kSearch + "C:\\A\\DEEPER" + kBlanks + kSearch + "C:\\A\\DEEPER" + kBlanks);
}

// What the pass says it changed is each chosen line whose option now differs,
// as the change log gets it: a line rewritten to the same option is no change.
TEST(SetLimits, ItsChangesAreTheLinesWhoseOptionDiffers) {
  const std::string text =
      "; areas\r\n"
      "EchoArea  FIDONEWS  C:\\Msg\\FIDONEWS  -$m200  2:250/0\r\n"
      "EchoArea  UNIX      C:\\Msg\\UNIX      -$m100  2:250/0\r\n"
      "  EchoArea  BARE    C:\\Msg\\BARE      -$m9    2:250/0\r\n"
      "NetArea   NETMAIL   C:\\Msg\\NETMAIL   -$m50\r\n";
  struct Case {
    std::vector<LimitChoice> chosen;
    std::vector<LimitChange> changes;
  } cases[] = {
      {{}, {}},
      {{{0, "C:\\Msg\\FIDONEWS", 200}, {1, "C:\\Msg\\UNIX", 100}}, {}},
      {{{0, "C:\\Msg\\FIDONEWS", 75}, {2, "C:\\Msg\\BARE", 9}}, {{"FIDONEWS", "-$m200", "-$m75"}}},
      // An unbounded area keeps "-$m" without a number.
      {{{1, "C:\\Msg\\UNIX", 0}, {2, "C:\\Msg\\BARE", 12}},
       {{"UNIX", "-$m100", "-$m"}, {"BARE", "-$m9", "-$m12"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(set_limits(text, c.chosen).changes, c.changes);
}

}  // namespace
}  // namespace dz
