#include "poll/poll_timer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/program_exit.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

// The timer returns its end to the shell where the operator ends it: with
// no time defined, and with a key other than C in the run loop. A key typed
// after that stays unread. End of input ends the run at the read.
TEST(PollTimerEnd, EitherEndReturnsToTheShell) {
  const struct {
    const char* list;  // the saved list, or none
    const char* keys;
  } cases[] = {
      {nullptr, "\rx"},       // no time typed, then ENTER at the notice
      {"10:00\r\n", "K\rx"},  // the list killed, no time typed
      {"10:00\r\n", "Ax"},    // the list accepted, then a key in the loop
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    test::StationFixture st;
    if (c.list) st.write("zuttimer.lst", c.list);
    ScriptedTerminal term(std::string(c.keys) + "Z");
    Console con(term, st.clock);
    RunContext ctx = st.context(con);
    std::optional<JobEnd> end;
    ASSERT_NO_THROW(end = run_poll_timer(ctx));
    EXPECT_EQ(end->code, 0);
    EXPECT_FALSE(end->orphan_scan_follows);
    EXPECT_EQ(term.unread(), 1u);
    EXPECT_TRUE(st.host.batches.empty());
  }

  test::StationFixture st;
  st.write("zuttimer.lst", "10:00\r\n");
  ScriptedTerminal cut("A");
  Console con(cut, st.clock);
  RunContext ctx = st.context(con);
  EXPECT_THROW(run_poll_timer(ctx), ProgramExit);
}

}  // namespace
}  // namespace dz
