#include "shell/console_helpers.hpp"

#include <gtest/gtest.h>

#include "platform/program_exit.hpp"
#include "support/scripted_terminal.hpp"

namespace dz {
namespace {

TEST(ConsoleHelpers, CursorShapesFollowTheDisplayKind) {
  struct Case {
    const char* video;
    std::pair<int, int> shape;
  } cases[] = {{"color", {6, 7}},  {"Colour", {6, 7}}, {"COLOR", {6, 7}},
               {"MONO", {12, 13}}, {"", {12, 13}},     {"COL", {12, 13}}};
  for (const Case& c : cases) {
    ScriptedTerminal term;
    Console con(term);
    Settings cfg;
    cfg.video = c.video;
    setcur(con, cfg);
    ASSERT_EQ(term.cursor_shapes().size(), 1u);
    EXPECT_EQ(term.cursor_shapes()[0], c.shape) << c.video;
  }
  ScriptedTerminal term;
  Console con(term);
  curoff(con);
  ASSERT_EQ(term.cursor_shapes().size(), 1u);
  EXPECT_EQ(term.cursor_shapes()[0].first & 0x20, 0x20);
}

TEST(ConsoleHelpers, NonewlineCutsAtTheFirstLineFeed) {
  struct Case {
    const char* in;
    const char* out;
    int first;
  } cases[] = {{"", "", 0}, {"abc", "abc", 'a'}, {"ab\ncd\n", "ab", 'a'}, {"\nx", "", 0}};
  for (const Case& c : cases) {
    std::string s = c.in;
    EXPECT_EQ(nonewline(s), c.first) << c.in;
    EXPECT_EQ(s, c.out);
  }
}

TEST(ConsoleHelpers, ChirpBeepsAndFcerrEndsWithZero) {
  ScriptedTerminal term("q");
  Console con(term);
  chirp(con);
  EXPECT_EQ(term.beeps(), 1);
  try {
    fcerr(con);
    FAIL() << "fcerr returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(term.transcript(), "\nFile creation failure! Press ENTER to continue ");
  EXPECT_EQ(term.unread(), 0u);
  EXPECT_EQ(term.beeps(), 2);
}

}  // namespace
}  // namespace dz
