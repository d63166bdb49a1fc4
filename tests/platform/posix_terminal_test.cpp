/*
 * Checks by a table when screen_wanted allows full-screen output: standard output must be a
 * terminal, and TERM must name a type other than "dumb". A null pointer stands for TERM not being
 * set, and gives no just like an empty one.
 */
#include "platform/posix_terminal.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(ScreenWanted, OnlyATerminalThatNamesAnEscapeCapableType) {
  struct Case {
    bool stdout_is_terminal;
    const char* term;
    bool screen;
  };
  const Case cases[] = {
      {true, "xterm-256color", true}, {true, "vt100", true},   {true, "linux", true},
      {true, "dumb", false},          {true, "", false},       {true, nullptr, false},
      {false, "xterm", false},        {false, nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen_wanted(c.stdout_is_terminal, c.term), c.screen)
        << c.stdout_is_terminal << " " << (c.term != nullptr ? c.term : "(no TERM)");
  }
}

}  // namespace
}  // namespace dz
