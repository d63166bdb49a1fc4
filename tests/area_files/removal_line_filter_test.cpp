/*
 * Checks the two filters that take removed areas out of the station's text files.
 * without_area_lines drops area lines of Squish.Cfg and Msged.Cfg by their path, while
 * without_maintenance_lines drops tool lines of MAIL.BAT, but only below the :sqp label. Both take
 * a list of DOS paths and return the filtered text with the number of lines dropped and of
 * refusals. Paths that is_personal_area recognises are never dropped but counted as refusals, by a
 * different rule in each filter. Bytes that are not part of a dropped line stay as they were, line
 * ends included.
 */
#include "area_files/removal_line_filter.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

const std::vector<std::string> kFido = {"C:\\MSG\\FIDO"};

// One line between two comments, in a CR LF and in an LF file: dropped, the
// comments stay byte for byte; kept, the whole text stays.
TEST(WithoutAreaLines, WhichLinesNameTheArea) {
  // A line goes when its first word makes it an area line and the listed path is a whole word in
  // the place of the path. So FIDO2 and FIDO\OLD do not match FIDO, nor does the path as a tag,
  // inside quotes or behind a ";". NetArea, BadArea and Squish M lines stay even with the right
  // path, since they define no echo or local area.
  const struct {
    std::string_view line;
    bool dropped;
  } cases[] = {
      {"EchoArea FIDO C:\\MSG\\FIDO -$m200 2:250/0", true},
      {"ECHOAREA FIDO C:\\MSG\\FIDO -$m200", true},
      {"echoarea fido c:\\msg\\fido", true},  // other case, path at the line end
      {" EchoArea FIDO C:\\MSG\\FIDO -$m200", true},
      {"\t EchoArea FIDO C:\\MSG\\FIDO", true},
      {"EchoArea\tFIDO\tC:\\MSG\\FIDO\t-$m200", true},
      {"EchoArea FIDO C:\\MSG\\FIDO\r-$m200", true},  // a stray CR parts words
      {"EchoArea FIDO C:\\MSG\\FIDO;old", true},
      {"EchoArea FIDO2 C:\\MSG\\FIDO2 -$m200", false},
      {"EchoArea FIDO C:\\MSG\\FIDO\\OLD -$m200", false},
      {"EchoArea C:\\MSG\\FIDO C:\\MSG\\OTHER", false},  // only the path word counts
      {"EchoAreaFIDO C:\\MSG\\FIDO", false},
      {"; EchoArea FIDO C:\\MSG\\FIDO", false},
      {"  ;EchoArea FIDO C:\\MSG\\FIDO", false},
      {"EchoArea OTHER C:\\MSG\\OTHER ; was C:\\MSG\\FIDO", false},
      {"C:\\MSG\\FIDO EchoArea FIDO", false},
      {"NetArea NETMAIL C:\\MSG\\FIDO", false},
      {"BadArea BAD C:\\MSG\\FIDO", false},
      {"Origin C:\\MSG\\FIDO ", false},
      {"Squish E \"FIDO  Echo\"  C:\\MSG\\FIDO    FIDO", true},
      {"Squish E \"FIDO  Echo\"  C:\\MSG\\FIDO", true},  // path at the line end
      {"squish e \"FIDO\"\tc:\\msg\\fido\tFIDO", true},
      {"Squish  EU \"FIDO\" C:\\MSG\\FIDO", true},
      {"Squish L \"Local\" C:\\MSG\\FIDO", true},
      {"Fido E \"FIDO\" C:\\MSG\\FIDO FIDO", true},
      {"FIDO l \"FIDO\" C:\\MSG\\FIDO", true},
      {"  Squish E \"FIDO\" C:\\MSG\\FIDO", true},
      {"Squish M \"Netmail\" C:\\MSG\\FIDO", false},
      {"Squish E \"FIDO2\" C:\\MSG\\FIDO2 FIDO2", false},
      {"Squish E \"C:\\MSG\\FIDO\" C:\\MSG\\OTHER", false},
      {"Squish E \"FIDO\" C:\\MSG\\OTHER ; C:\\MSG\\FIDO", false},
      {"SquishE \"FIDO\" C:\\MSG\\FIDO", false},
      {"Squish", false},
  };
  for (const auto& c : cases) {
    for (const std::string& eol : {std::string("\r\n"), std::string("\n")}) {
      const std::string head = "; head" + eol, tail = "; tail" + eol;
      // The neighbours show that a drop takes the line together with its own line end and nothing
      // more: a leftover CR or LF would make the comparison fail.
      const std::string text = head + std::string(c.line) + eol + tail;
      const FilteredText out = without_area_lines(text, kFido);
      EXPECT_EQ(out.text, c.dropped ? head + tail : text) << c.line;
      EXPECT_EQ(out.dropped, c.dropped ? 1 : 0) << c.line;
      EXPECT_EQ(out.refusals, 0) << c.line;
    }
  }
}

TEST(WithoutAreaLines, ListsAndWholeFiles) {
  const std::string text =
      "EchoArea A C:\\MSG\\A\r\n"
      "EchoArea B C:\\MSG\\B\r\n"
      "EchoArea C C:\\MSG\\C";  // last line without a line end
  // With the unfinished last line gone, the text ends in the CR LF of line B; nothing is trimmed
  // from it.
  EXPECT_EQ(without_area_lines(text, {"C:\\MSG\\A", "C:\\MSG\\C"}).text,
            "EchoArea B C:\\MSG\\B\r\n");
  // The same area twice drops the same line; the second finds nothing more.
  const FilteredText twice = without_area_lines(text, {"C:\\MSG\\B", "C:\\MSG\\B"});
  EXPECT_EQ(twice.text, "EchoArea A C:\\MSG\\A\r\nEchoArea C C:\\MSG\\C");
  // Counts lines, not list entries: two entries for one line still give 1.
  EXPECT_EQ(twice.dropped, 1);
  // No line of the area: every byte as it was, the missing last line end too.
  const FilteredText none = without_area_lines(text, kFido);
  // The text is not normalised on the way through, so a caller can compare it with the old one to
  // see whether anything changed.
  EXPECT_EQ(none.text, text);
  EXPECT_EQ(none.dropped, 0);
  // What follows a Ctrl-Z is no text, and stays behind it as it was.
  const std::string tail =
      "\x1a"
      "EchoArea FIDO C:\\MSG\\FIDO\r\n";
  EXPECT_EQ(without_area_lines("EchoArea FIDO C:\\MSG\\FIDO\r\n" + tail, kFido).text, tail);
}

// Each PERSONAL entry of the list is refused once per area line that holds the word in any case.
// Here these are the two EchoArea lines and the Squish E line, so one entry gives 3 and the same
// entry twice gives 6. The comment and the Squish M line hold the word too, but are no area lines
// and do not count.
TEST(WithoutAreaLines, PersonalIsNeverRemovedAndRefusedOnEveryLineHoldingIt) {
  const std::string text =
      "EchoArea PERSONAL C:\\MSG\\PERSONAL\r\n"
      "EchoArea MINE c:\\msg\\personal\r\n"
      "EchoArea FIDO C:\\MSG\\FIDO\r\n"
      "; PERSONAL mail\r\n"
      "Squish E \"PERSONAL\" C:\\MSG\\PERSONAL\r\n"
      "Squish M \"PERSONAL\" C:\\MSG\\PERSONAL\r\n";
  const struct {
    std::vector<std::string> paths;
    int refusals;
  } cases[] = {
      {{"C:\\MSG\\PERSONAL"}, 3},
      {{"c:\\msg\\Personal"}, 3},
      {{"C:\\MSG\\PERSONAL", "C:\\MSG\\PERSONAL"}, 6},
  };
  for (const auto& c : cases) {
    const FilteredText out = without_area_lines(text, c.paths);
    EXPECT_EQ(out.text, text) << c.paths.front();
    EXPECT_EQ(out.refusals, c.refusals) << c.paths.front();
  }
  // A line that another area on the list drops earns refusals only from the
  // PERSONAL entries before that area.
  const std::string other = "EchoArea PERSONAL.CHAT C:\\MSG\\FIDO\r\n";
  // The entries are tried in list order for each line: FIDO drops the line before PERSONAL is
  // reached, so nothing is refused.
  EXPECT_EQ(without_area_lines(other, {"C:\\MSG\\FIDO", "C:\\MSG\\PERSONAL"}).refusals, 0);
  // In the other order PERSONAL is refused first because of the tag PERSONAL.CHAT, and FIDO then
  // drops the line all the same. A refusal does not protect a line from other entries.
  const FilteredText after = without_area_lines(other, {"C:\\MSG\\PERSONAL", "C:\\MSG\\FIDO"});
  EXPECT_EQ(after.refusals, 1);
  EXPECT_EQ(after.text, "");
  // A line naming several areas of the list counts from the first of them.
  const std::string two = "Squish E \"personal and more\" C:\\MSG\\A C:\\MSG\\B\r\n";
  // The second entry, c:\msg\b, is the first to match the line and ends the search. Only the
  // PERSONAL entry before it has been refused by then, which gives 1; PERSONAL.2 comes too late to
  // count.
  const std::vector<std::string> list = {"C:\\MSG\\PERSONAL", "c:\\msg\\b", "C:\\MSG\\PERSONAL.2",
                                         "C:\\MSG\\A", "C:\\MSG\\B"};
  EXPECT_EQ(without_area_lines(two, list).refusals, 1);
  EXPECT_EQ(without_area_lines(two, list).dropped, 1);
}

// The word counts anywhere in the path, so an area below a directory named PERSONAL is kept as
// well, whatever its own name.
TEST(IsPersonalArea, HoldsTheWordInAnyCase) {
  EXPECT_TRUE(is_personal_area("C:\\MAIL\\Msg\\PERSONAL"));
  EXPECT_TRUE(is_personal_area("C:\\MAIL\\Msg\\Personal"));
  EXPECT_TRUE(is_personal_area("C:\\PERSONAL\\Msg\\MINE"));
  EXPECT_FALSE(is_personal_area("C:\\MAIL\\Msg\\PERSON"));
}

// Ends the last line too; a text that should stop without a line end has to append its last line
// by itself.
std::string lines(std::initializer_list<std::string_view> ls, const std::string& eol) {
  std::string out;
  for (std::string_view l : ls) out += std::string(l) + eol;
  return out;
}

// Below the label the command does not matter, only the path as a whole word: the echo line goes
// like the tool lines. The :dos label does not end the search, so lines behind it are dropped too.
// The six are SQPack, SQInfo, sqfix, SQSet, echo and the unfinished SQReidx; the *.XX? line stays
// because its path goes on behind FIDO.
TEST(WithoutMaintenanceLines, LinesBelowTheLabelThatNameTheArea) {
  for (const std::string& eol : {std::string("\r\n"), std::string("\n")}) {
    const std::string head = lines({"@echo off", "SQPack  C:\\MSG\\FIDO", ":SQP"}, eol);
    const std::string text =
        head +
        lines({"cls", "SQPack  C:\\MSG\\FIDO", "SQPack  C:\\MSG\\FIDO2", "SQInfo C:\\MSG\\FIDO -q",
               "sqfix c:\\msg\\fido", "SQSet\tC:\\MSG\\FIDO",
               "if not exist C:\\MSG\\FIDO\\*.XX? goto keepem", ":dos", "echo C:\\MSG\\FIDO"},
              eol) +
        "SQReidx C:\\MSG\\FIDO";  // the last line, without an end
    const FilteredText out = without_maintenance_lines(text, kFido);
    EXPECT_EQ(out.text, head + lines({"cls", "SQPack  C:\\MSG\\FIDO2",
                                      "if not exist C:\\MSG\\FIDO\\*.XX? goto keepem", ":dos"},
                                     eol));
    EXPECT_EQ(out.dropped, 6);
    EXPECT_EQ(out.refusals, 0);
  }
}

// The label must be the whole line and start in its first column, so ":sqpx" and an indented
// ":sqp" open nothing.
TEST(WithoutMaintenanceLines, WithoutTheLabelNothingGoes) {
  for (const std::string& text :
       {std::string("SQPack  C:\\MSG\\FIDO\r\n:sqpx\r\nSQPack  C:\\MSG\\FIDO\r\n"),
        std::string("  :sqp\r\nSQPack  C:\\MSG\\FIDO\r\n"), std::string()}) {
    const FilteredText out = without_maintenance_lines(text, kFido);
    EXPECT_EQ(out.text, text);
    EXPECT_EQ(out.dropped, 0);
  }
}

// Unlike the area lines, refusals here depend neither on the lines that hold the word nor on how
// often the list names it: two entries and two matching lines still give 1.
TEST(WithoutMaintenanceLines, PersonalIsRefusedOnceWhenALineFollowsTheLabel) {
  const std::string text =
      ":sqp\r\nSQPack  C:\\MSG\\PERSONAL\r\nSQPack  C:\\MSG\\FIDO\r\nSQInfo c:\\msg\\personal "
      "-q\r\n"
      "\x1a";
  const FilteredText out =
      without_maintenance_lines(text, {"C:\\MSG\\FIDO", "C:\\MSG\\PERSONAL", "C:\\MSG\\PERSONAL"});
  EXPECT_EQ(out.text, ":sqp\r\nSQPack  C:\\MSG\\PERSONAL\r\nSQInfo c:\\msg\\personal -q\r\n\x1a");
  EXPECT_EQ(out.refusals, 1);
  // The label is the last line, so no line is left to filter and nothing is refused.
  EXPECT_EQ(without_maintenance_lines("cls\r\n:sqp\r\n", {"C:\\MSG\\PERSONAL"}).refusals, 0);
  EXPECT_EQ(without_maintenance_lines(":sqp\r\ncls\r\n", kFido).refusals, 0);
}

}  // namespace
}  // namespace dz
