/*
 * Checks that an update refuses a text file whose lines end in CR alone, yet still edits a program
 * file holding the same bytes, and pins what counts as CR-only.
 */
#include "station/station_update.hpp"

#include <gtest/gtest.h>

#include "support/fake_clock.hpp"
#include "support/scripted_terminal.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

TEST(StationUpdate, CrOnlyTextIsLeftAloneABinaryFileIsNot) {
  ScriptedTerminal term;
  test::FakeClock clock;
  Console con(term, clock);
  test::StationFixture st;
  RunContext ctx = st.context(con);
  // The explicit length of 21 takes in the literal's closing NUL. The lone 0x0D, with no LF
  // anywhere, is what makes these bytes look CR-only.
  const std::string image("\xB4\x09\xCD\x21\x0D\x90 program bytes", 21);
  st.write("ZUTTIMER.LST", image);
  st.write("DAZUV.COM", image);
  // Always asks for a change, so kUnchanged can only come from a refusal.
  const auto patch = [](const std::string& old) { return Edit::to(old + "!"); };

  const UpdateOutcome text = update_station_file(ctx, StationFile::kPollList, patch);
  EXPECT_EQ(text.kind, UpdateOutcome::kUnchanged);
  EXPECT_EQ(text.reason, kCrOnlyReason);
  EXPECT_EQ(st.read("ZUTTIMER.LST"), image);

  const UpdateOutcome binary = update_station_file(ctx, StationFile::kMenuProgram, patch);
  EXPECT_EQ(binary.kind, UpdateOutcome::kChanged) << binary.reason;
  EXPECT_EQ(st.read("DAZUV.COM"), image + "!");
}

TEST(StationUpdate, CrOnlyLineEnds) {
  EXPECT_TRUE(has_cr_only_line_ends("a\rb\r"));
  // A single LF anywhere is enough for false.
  EXPECT_FALSE(has_cr_only_line_ends("a\r\nb\r"));
  EXPECT_FALSE(has_cr_only_line_ends("a\nb\r"));
  EXPECT_FALSE(has_cr_only_line_ends("no line end"));
  EXPECT_TRUE(has_cr_only_line_ends("last\r"));
  // A CR behind the 0x1A byte does not count.
  EXPECT_FALSE(has_cr_only_line_ends("\x1a\r"));
}

}  // namespace
}  // namespace dz
