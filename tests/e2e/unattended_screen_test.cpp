// `dezaziv --yes` started on a real terminal with nobody typing: it never
// waits for a key, takes neither the screen nor the keyboard, and writes
// only what it changed, as plain lines below what the terminal already shows.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/dezaziv_run.hpp"
#include "e2e/pty_session.hpp"
#include "e2e/scratch_station.hpp"

namespace dz::e2e {
namespace {

TEST(UnattendedScreen, AddsTheAreasAndAsksForTheTossWithoutAKey) {
  ScratchStation station;
  PtySession s(dezaziv_after("BEFORE", {"--yes"}, station.dir(), station.env()));
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(1));
  EXPECT_EQ(s.row(1), "BEFORE") << "the screen is never cleared\n" << s.dump();
  EXPECT_EQ(s.row(2).rfind("Area ", 0), 0u) << s.dump();
  EXPECT_TRUE(s.contains("Area FIDOTALK.TEST added: base ")) << s.dump();
  EXPECT_FALSE(s.contains("y/n")) << s.dump();
  EXPECT_EQ(s.bells(), 0);
  EXPECT_TRUE(s.terminal_restored());
  EXPECT_NE(station.read("Squish.Cfg").find("EchoArea  FIDOTALK.TEST"), std::string::npos);
}

TEST(UnattendedScreen, NothingToDoEndsAtOnceWithCodeZero) {
  ScratchStation station;
  std::ofstream(station.dir() + "/Msg/Bad.Sqd", std::ios::trunc).close();
  const std::string squish = station.read("Squish.Cfg");
  PtySession s(dezaziv_after("BEFORE", {"--yes"}, station.dir(), station.env()));
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_EQ(s.row(1), "BEFORE") << s.dump();
  EXPECT_EQ(s.row(2), "") << "nothing to say\n" << s.dump();
  EXPECT_TRUE(s.terminal_restored());
  EXPECT_EQ(station.read("Squish.Cfg"), squish);
}

}  // namespace
}  // namespace dz::e2e
