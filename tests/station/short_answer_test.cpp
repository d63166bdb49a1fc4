#include "station/prompts.hpp"

#include <gtest/gtest.h>

#include "platform/program_exit.hpp"
#include "support/fake_clock.hpp"
#include "support/scripted_terminal.hpp"

namespace dz {
namespace {

// The clock of every console in this file; nothing here waits on it.
test::FakeClock clock_;

struct Answer {
  std::string dest;
  std::string shown;  // what the console shows of it
  int beeps = 0;
  bool ended = false;  // the run was ended
};

Answer type(std::string_view keys, int limit = 10, bool upper = false,
            std::string dest = "previous") {
  ScriptedTerminal term(keys);
  Console con(term, clock_);
  Answer a;
  try {
    read_short_answer(con, dest, limit, upper);
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
    a.ended = true;
  }
  a.dest = dest;
  a.shown = term.transcript();
  a.beeps = term.beeps();
  return a;
}

TEST(ShortAnswer, EditsAndHandsOverOnEnter) {
  struct Case {
    const char* keys;
    int limit;
    bool upper;
    const char* dest;
    const char* shown;
    int beeps;
  } cases[] = {
      {"abc\r", 10, false, "abc", "abc", 0},
      {"\r", 10, false, "", "", 0},
      {"b\r", 10, true, "b", "B", 0},            // echoed in upper case only
      {"ab\bc\r", 10, false, "ac", "ab c", 0},   // a transcript keeps the blank that erases
      {"\ba\r", 10, false, "a", "a", 0},         // nothing to erase: nothing written
      {"\x1b[Aok\r", 10, false, "ok", "ok", 1},  // an arrow beeps
      {"0123456789AB\r", 10, false, "0123456789A", "0123456789A", 1},  // 11 taken, 12th beeps
      {"0123456789AB\b\bx\r", 10, false, "012345678x", "0123456789A  x", 1},
      {"a\xe9"
       "b\r",
       10, false, "ab", "ab", 0},  // codes above 126 are ignored without a beep
  };
  for (const Case& c : cases) {
    Answer a = type(c.keys, c.limit, c.upper);
    EXPECT_FALSE(a.ended) << c.keys;
    EXPECT_EQ(a.dest, c.dest) << c.keys;
    EXPECT_EQ(a.shown, c.shown) << c.keys;
    EXPECT_EQ(a.beeps, c.beeps) << c.keys;
  }
}

TEST(ShortAnswer, EscapeLeavesDestAlone) {
  Answer a = type("abc\x1b");
  EXPECT_FALSE(a.ended);
  EXPECT_EQ(a.dest, "previous");
  EXPECT_EQ(a.shown, "abc");
}

TEST(ShortAnswer, CtrlCEndsTheRunUnlessTheAnswerIsFull) {
  EXPECT_TRUE(type("ab\x03zz\r").ended);
  Answer full = type("abc\x03\r", 1);
  EXPECT_FALSE(full.ended);
  EXPECT_EQ(full.dest, "ab");
  EXPECT_EQ(full.beeps, 2);        // "c" and Ctrl-C
  EXPECT_TRUE(type("abc").ended);  // end of input
}

TEST(ShortAnswer, BackspaceErasesOnTheScreen) {
  ScriptedTerminal term("ab\b\r");
  Console con(term, clock_);
  std::string dest;
  read_short_answer(con, dest, 10, false);
  EXPECT_EQ(dest, "a");
  EXPECT_EQ(con.screen().row_text(1), "a");
  EXPECT_EQ(con.screen().cursor_col(), 2);
}

}  // namespace
}  // namespace dz
