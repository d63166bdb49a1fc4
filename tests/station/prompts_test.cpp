/*
 * Checks the console helpers for cursor, warnings and answers. Each test feeds keys to a scripted
 * terminal through a Console, then compares what was returned, shown or beeped.
 */
#include "station/prompts.hpp"

#include <gtest/gtest.h>

#include "platform/keys.hpp"
#include "support/fake_clock.hpp"
#include "support/scripted_terminal.hpp"

namespace dz {
namespace {

// The clock of every console in this file; nothing here waits on it.
test::FakeClock clock_;

// Only "color" and "colour", in any case, select the shape 6 to 7. Any other value, even empty or
// the prefix "COL", falls back to 12 to 13.
TEST(Prompts, CursorShapesFollowTheDisplayKind) {
  struct Case {
    const char* display_kind;
    std::pair<int, int> shape;
  } cases[] = {{"color", {6, 7}},  {"Colour", {6, 7}}, {"COLOR", {6, 7}},
               {"MONO", {12, 13}}, {"", {12, 13}},     {"COL", {12, 13}}};
  for (const Case& c : cases) {
    ScriptedTerminal term;
    Console con(term, clock_);
    Settings cfg;
    cfg.display_kind = c.display_kind;
    show_cursor(con, cfg);
    ASSERT_EQ(term.cursor_shapes().size(), 1u);
    EXPECT_EQ(term.cursor_shapes()[0], c.shape) << c.display_kind;
  }
  ScriptedTerminal term;
  Console con(term, clock_);
  hide_cursor(con);
  ASSERT_EQ(term.cursor_shapes().size(), 1u);
  EXPECT_EQ(term.cursor_shapes()[0].first & 0x20, 0x20);
}

TEST(Prompts, WarningBeepsAndFileCreationFailureTakesAKey) {
  ScriptedTerminal term("q");
  Console con(term, clock_);
  // An empty warning is silent and prints nothing, which the transcript confirms by starting with
  // the second one.
  warn(con, "");
  EXPECT_EQ(term.beeps(), 0);
  warn(con, "Disk full");
  EXPECT_EQ(term.beeps(), 1);
  file_creation_failure(con);  // the caller ends its job
  EXPECT_EQ(term.transcript(), "\nDisk full\n\nFile creation failure! Press ENTER to continue ");
  EXPECT_EQ(term.unread(), 0u);
  EXPECT_EQ(term.beeps(), 2);
}

TEST(Prompts, AnExtendedKeyIsOneKeyWhoseScanCodeIsNoLetter) {
  // Down arrow is 0 and scan code 80, which is "P"; F11 is 0 and 133.
  ScriptedTerminal term("\x1b[Bq\x1b[23~n");
  // The scan code must be consumed with its leading 0, or the 80 would be read as the answer P.
  // The argument true echoes the key, but not an extended one.
  Console con(term, clock_);
  EXPECT_EQ(read_answer_key(con), key::kExtended);
  EXPECT_EQ(read_answer_key(con), 'Q');
  EXPECT_EQ(read_answer_key(con, true), key::kExtended);
  EXPECT_EQ(read_answer_key(con, true), 'N');
  EXPECT_EQ(term.transcript(), "n");
}

TEST(Prompts, YesNoRepeatsUntilYOrN) {
  ScriptedTerminal term("x\rny");
  Console con(term, clock_);
  EXPECT_EQ(ask_yes_no(con, "Go? "), 'N');
  EXPECT_EQ(ask_yes_no(con, "Go? "), 'Y');
  // The x and Enter each bring the question back. Keys are echoed as typed, while the answer is
  // returned in upper case.
  EXPECT_EQ(term.transcript(), "Go? xGo? \nGo? nGo? y");
}

}  // namespace
}  // namespace dz
