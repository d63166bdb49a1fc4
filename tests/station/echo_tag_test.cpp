/*
 * Checks the rules for area names: which tags from outside are accepted, how stray blanks are
 * removed, how doubtful bytes are shown, and which names an operator may type. The operator's rule
 * is the looser of the two, and the length limit of 39 is the same in both.
 */
#include "station/echo_tag.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dz {
namespace {

TEST(PlausibleEchoTag, AcceptsEchoNames) {
  for (const char* tag : {"FIDONEWS", "linux.general", "NET_DEV", "A", "FIDO-TALK", "C++", "#HASH",
                          "~TILDE", "(x)[y]{z}", "a@b!c'd"}) {
    EXPECT_TRUE(plausible_echo_tag(tag)) << tag;
  }
  EXPECT_TRUE(plausible_echo_tag(std::string(39, 'X')));
  EXPECT_TRUE(plausible_echo_tag("ECHO..TWO")) << "dots inside are harmless";
}

TEST(PlausibleEchoTag, RefusesWhatBreaksAStationFile) {
  EXPECT_FALSE(plausible_echo_tag(""));
  EXPECT_FALSE(plausible_echo_tag(std::string(40, 'X')));
  // A leading plus, minus or dot is refused although the same signs pass inside a tag, as in
  // FIDO-TALK.
  for (const char* tag : {"+FIDO", "-FIDO", ".FIDO", "..", "FIDO NEWS", " FIDO", "FIDO\t", "FIDO\r",
                          "FIDO\n", "FIDO\x7F", "FIDO\x80", "FIDO\xFF", "\x1B[2J"}) {
    EXPECT_FALSE(plausible_echo_tag(tag)) << escape_tag(tag);
  }
  // Each sign is tried between letters and alone, so a check of the first character only would not
  // pass.
  for (char c : std::string("\\/:*?\"<>|%&^;,=$`")) {
    EXPECT_FALSE(plausible_echo_tag(std::string("AB") + c + "CD")) << c;
    EXPECT_FALSE(plausible_echo_tag(std::string(1, c))) << c;
  }
  // The length 5 is needed: without it the string would end at the NUL and only "FI" would be
  // tested.
  EXPECT_FALSE(plausible_echo_tag(std::string("FI\0DO", 5)));
}

// Blanks go only if what remains is a plausible tag; otherwise the input comes back unchanged.
// Tabs are not trimmed.
TEST(TrimmedTag, DropsBlanksOnlyAroundAGoodTag) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {" UNIX ", "UNIX"},         {"   FIDO", "FIDO"},      {"FIDO", "FIDO"},
      {" BAD TAG ", " BAD TAG "}, {" -OPT ", " -OPT "},     {"   ", "   "},
      {"\tFIDO", "\tFIDO"},       {" %PATH% ", " %PATH% "}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(trimmed_tag(c.in), c.out) << '"' << c.in << '"';
}

// A backslash is doubled so that a real one cannot be confused with the start of an escape.
TEST(EscapeTag, ShowsEveryByteAsPrintableAscii) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"FIDO", "FIDO"},
      {"A B", "A\\x20B"},
      {"a\\b", "a\\\\b"},
      {"\x1B[2J\r\n", "\\x1B[2J\\x0D\\x0A"},
      {std::string("x\0y", 3), "x\\x00y"},
      {"\x7F\x80\xFF", "\\x7F\\x80\\xFF"},
      {"%PATH%&", "%PATH%&"},
  };
  for (const Case& c : cases) EXPECT_EQ(escape_tag(c.in), c.out);
}

// A slash is refused only in front, where it would look like a switch; "a/b" passes.
TEST(OperatorName, RefusedOnlyWhereItBreaksAFile) {
  for (const char* name :
       {"FIDONEWS", "my.area", "C++", "\xC4RGER", "a:b", "x|y", "+PLUS", ".DOT", "a/b"}) {
    EXPECT_TRUE(operator_name_ok(name)) << name;
  }
  EXPECT_TRUE(operator_name_ok(std::string(39, 'N')));
  for (const char* name : {"", "TWO WORDS", "TAB\tX", "CR\r", "-OPT", "/OPT", "a;b", "a,b", "a\"b",
                           "%PATH%", "DEL\x7F"}) {
    EXPECT_FALSE(operator_name_ok(name)) << escape_tag(name);
  }
  EXPECT_FALSE(operator_name_ok(std::string(40, 'N')));
}

}  // namespace
}  // namespace dz
