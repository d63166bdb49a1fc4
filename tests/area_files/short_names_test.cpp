/*
 * Checks how echo area tags become message base names of at most eight characters, and how the
 * names in use are gathered beforehand from Squish.Cfg text or file names. A ShortNames object
 * keeps state: a name it gives out counts as taken later, and a clash between long names moves its
 * digit on, so the order of calls in a test decides the results. planned_areas runs new areas
 * through such an object.
 */
#include "area_files/short_names.hpp"

#include <gtest/gtest.h>

#include <set>

namespace dz {
namespace {

std::vector<std::string> bases_of(const UpdatePlan& plan) {
  std::vector<std::string> bases;
  for (const PlannedArea& p : plan) bases.push_back(p.base);
  return bases;
}

std::string upper(std::string s) {
  // std::toupper is undefined for most negative values, and char may be signed, so the byte goes
  // through unsigned char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Every name is a valid DOS base name and no two are the same in any case.
void expect_unique_base_names(const std::vector<std::string>& names) {
  std::set<std::string> seen;
  for (const std::string& n : names) {
    EXPECT_FALSE(n.empty());
    EXPECT_LE(n.size(), kMaxBaseName) << n;
    EXPECT_EQ(
        n.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"),
        std::string::npos)
        << n;
    // The set holds upper-case forms, so Unix2 after UNIX2 fails as a duplicate.
    EXPECT_TRUE(seen.insert(upper(n)).second) << "duplicate " << n;
  }
}

TEST(BaseCandidate, FirstDotThenEveryOtherCharacterBecomesUnderscore) {
  struct Case {
    std::string_view tag, base;
  };
  // Nothing is cut here: FIDONEWS.TEST keeps its 13 characters, and the byte E9 becomes a single
  // underscore.
  const Case cases[] = {
      {"FIDONEWS.TEST", "FIDONEWS_TEST"},
      {"A.B.C", "A_B_C"},
      {"R!S#T@U~", "R_S_T_U_"},
      {"ok-name_1", "ok-name_1"},
      {"X.Y", "X_Y"},
      {"caf\xe9", "caf_"},
      {"FIDO", "FIDO"},
      {"a[b]{c}'", "a_b__c__"},
  };
  for (const Case& c : cases) EXPECT_EQ(base_candidate(c.tag), c.base) << c.tag;
}

TEST(ShortNames, ShortFreeNameIsItsOwnBase) {
  ShortNames names({"FIDOTEST", "OTHER"});
  EXPECT_EQ(names.short_base_name("FIDO"), "FIDO");
  EXPECT_EQ(names.short_base_name("FIDO_NET"), "FIDO_NET");
}

TEST(ShortNames, DocumentedDigitSequenceAcrossNames) {
  // FIDONEWS_TEST shrinks to its first four and last four characters, FIDOTEST. That is taken, so
  // digit 0 replaces the last character; UNCLGTAG is free and uses no digit, which leaves 1 for
  // ABCDWXYZ.
  ShortNames names({"NETMAIL", "FIDOTEST", "ABCDWXYZ"});
  EXPECT_EQ(names.short_base_name(base_candidate("FIDONEWS.TEST")), "FIDOTES0");
  EXPECT_EQ(names.short_base_name(base_candidate("UNCLASHED.LONGTAG")), "UNCLGTAG");
  // The next clash of the run, whatever the name, takes the next digit.
  EXPECT_EQ(names.short_base_name("ABCD_LONG_WXYZ"), "ABCDWXY1");
}

TEST(ShortNames, TwoLongTagsWithTheSameEndsInOneRun) {
  ShortNames names({});
  const std::vector<NewArea> areas = {{"FIDONEWS.TEST"}, {"FIDO.OTHER.TEST"}, {"fido.more.test"}};
  EXPECT_EQ(bases_of(planned_areas(names, areas)),
            (std::vector<std::string>{"FIDOTEST", "FIDOTES0", "fidotes1"}));
}

TEST(ShortNames, ChangedCandidateIsCheckedAgainstNamesAlreadyPassed) {
  // Compared only forward, FIDOTEST would turn into FIDOTES0, the name of
  // the entry before it.
  ShortNames names({"FIDOTES0", "FIDOTEST"});
  EXPECT_EQ(names.short_base_name("FIDONEWS_TEST"), "FIDOTES1");
}

TEST(ShortNames, DigitMovesLeftAfterNine) {
  std::vector<std::string> taken = {"FIDOTEST"};
  // With FIDOTES0 to FIDOTES9 gone, the 9 stays in the last place and the next place to the left
  // begins at 0, giving FIDOTE09.
  for (char d = '0'; d <= '9'; ++d) taken.push_back(std::string("FIDOTES") + d);
  ShortNames names(taken);
  EXPECT_EQ(names.short_base_name("FIDONEWS_TEST"), "FIDOTE09");
  // A new name starts from its own candidate; only the digit state goes on.
  EXPECT_EQ(names.short_base_name("FIDONEWS_TEST"), "FIDOTE1T");
}

TEST(ShortNames, ShortNameClashGetsTheSmallestFreeNumber) {
  // Names under eight characters get a number appended instead of a digit written over them. Unix
  // skips 0, just given out as UNIX0, and 1, taken as unix1.
  ShortNames names({"UNIX", "unix1", "SEVEN_7", "SEVEN_70"});
  EXPECT_EQ(names.short_base_name("UNIX"), "UNIX0");
  EXPECT_EQ(names.short_base_name("Unix"), "Unix2");
  EXPECT_EQ(names.short_base_name("SEVEN_7"), "SEVEN_71");
}

TEST(ShortNames, ShortNameNumberIsCutInFrontToStayWithinEight) {
  std::vector<std::string> taken = {"ABCDEFG"};
  for (char d = '0'; d <= '9'; ++d) taken.push_back(std::string("ABCDEFG") + d);
  ShortNames names(taken);
  // ABCDEFG10 would have nine characters, so the letters lose their last one and the number stays
  // whole.
  EXPECT_EQ(names.short_base_name("ABCDEFG"), "ABCDEF10");
}

TEST(ShortNames, EightCharacterClashUsesTheDigitSequence) {
  ShortNames names({"EXACTLY8", "LONGNAME"});
  EXPECT_EQ(names.short_base_name("EXACTLY8"), "EXACTLY0");
  EXPECT_EQ(names.short_base_name("LONG_AREA_NAME"), "LONGNAM1");
}

TEST(ShortNames, ExhaustedDigitsNeverGiveADuplicate) {
  const std::vector<std::string> taken = {"AAAABBBB", "AAAABBB0", "AAAAB0B9", "AAAA0010"};
  ShortNames names(taken);
  std::vector<std::string> all = taken;
  for (int i = 0; i < 300; ++i) all.push_back(names.short_base_name("AAAA_LONG_BBBB"));
  for (int i = 0; i < 50; ++i) all.push_back(names.short_base_name("AAAABBBB"));
  for (int i = 0; i < 50; ++i) all.push_back(names.short_base_name("SHORT"));
  expect_unique_base_names(all);
}

TEST(ShortNames, DeviceNamesCountAsTaken) {
  ShortNames names({});
  for (const char* device : {"CON", "nul", "Aux", "PRN", "COM1", "com9", "LPT1", "LPT9"}) {
    const std::string got = names.short_base_name(device);
    EXPECT_NE(got, device);
    EXPECT_EQ(got.substr(0, std::string_view(device).size()), device);
  }
  // A new object is needed: the loop above turns COM1 into COM10, which would then be taken.
  ShortNames fresh({});
  for (const char* name : {"COM0", "COM10", "CONSOLE"})
    EXPECT_EQ(fresh.short_base_name(name), name);
}

TEST(ShortNames, EmptyCandidateStillGetsAName) {
  ShortNames names({"0"});
  EXPECT_EQ(names.short_base_name(""), "1");
}

TEST(TakenBaseNames, EveryAreaLineExceptReplacedEchoDefinitions) {
  const std::string_view text =
      "NetArea NETMAIL C:\\MAIL\\NETMAIL\n"
      "BadArea BAD C:\\MAIL\\Msg\\BAD\n"
      "DupeArea DUPES C:\\MAIL\\Msg\\DUPES\n"
      "; EchoArea COMMENT C:\\MAIL\\Msg\\COMMENT\n"
      "EchoArea FIDO C:\\MAIL\\Msg\\FIDO -$m200\n"
      "EchoArea FIDONEWS.TEST C:\\MAIL\\Msg\\FIDOTEST -$m200\n"
      "EchoArea FIDONEWSX C:\\MAIL\\Msg\\FIDONEWX\n"
      "EchoArea NOPATH\n"
      "EchoArea LAST C:\\MAIL\\Msg\\LAST";
  // Tags are compared whole and in either case: fidonews.test drops FIDOTEST, while FIDONEWS does
  // not match FIDONEWSX. The commented line and the one without a path give no name; the last line
  // counts without a line end.
  EXPECT_EQ(taken_base_names(text, {{"fidonews.test"}, {"FIDONEWS"}}),
            (std::vector<std::string>{"NETMAIL", "BAD", "DUPES", "FIDO", "FIDONEWX", "LAST"}));
}

TEST(TakenBaseNames, ReplacedDefinitionLeavesItsBaseToTheNewArea) {
  const std::string_view text = "EchoArea FIDONEWS.TEST C:\\MAIL\\Msg\\FIDOTEST -$m200\n";
  const std::vector<NewArea> areas = {{"FIDONEWS.TEST"}, {"FIDONEWS.BEST"}};
  // Had the old FIDOTEST counted as taken, the first area would have become FIDOTES0.
  ShortNames names(taken_base_names(text, areas));
  EXPECT_EQ(bases_of(planned_areas(names, areas)),
            (std::vector<std::string>{"FIDOTEST", "FIDOBEST"}));
}

TEST(MessageBaseStems, SquishExtensionsInAnyCase) {
  // The stem ends at the last dot and keeps its case, and repeats are not merged. A name with
  // nothing before the dot gives none.
  EXPECT_EQ(message_base_stems({"FIDO.SQD", "fido.sqi", "Fido.Sql", "NOTES.TXT", "X.Sqb", "Y.SQO",
                                ".SQD", "BAD.XX1", "SQD", "A.B.SQD", "NOEXT"}),
            (std::vector<std::string>{"FIDO", "fido", "Fido", "X", "Y", "A.B"}));
}

}  // namespace
}  // namespace dz
