/*
 * Runs the poll timer on a fake clock and checks when it starts the batch file and what it draws.
 * Each pause in the scripted input stands for one wait of the loop and moves the clock on by a
 * tick, so hours pass without real waiting, and the loop ends when the input does. The first key,
 * A, accepts the list written by run. The host's batch hook notes the starting time before it
 * moves the clock by the batch's length.
 */
#include "poll/timer_loop.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "poll/time_of_day.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

constexpr std::time_t kMidnight = 1'799'971'200;  // Fri Jan 15 2027 00:00:00 on the fake clock
// The tests rely on four waits to a second: seven of them are 1.75 seconds.
constexpr int kPausesPerSecond = 1000 / kTickMs;

class PollTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time is noted first, so fired holds starting times even when a batch takes minutes. A
    // test's own hook comes last, as something the batch left behind.
    st.host.on_batch = [this](const std::string&) {
      fired.push_back(time_of_day(st.clock.local_time(st.clock.now())));
      st.clock.advance_ms(batch_seconds * 1000);
      if (on_batch) on_batch();
    };
  }
  void start_at(int h, int m, int s) {
    // Setting ms back to 0 drops the time that earlier runs in a loop have used up.
    st.clock.start = kMidnight + h * 3600 + m * 60 + s;
    st.clock.ms = 0;
  }
  // Input for the loop: the keys, then a second's worth of waits, n times.
  static void wait_seconds(ScriptedTerminal& term, int n) {
    for (int i = 0; i < n * kPausesPerSecond; ++i) term.add_pause();
  }
  // Accepts the schedule from the list file; the loop then runs on the
  // terminal's pauses and keys until its input ends.
  int run(const std::vector<std::string>& schedule, ScriptedTerminal& term) {
    std::string list;
    for (const std::string& e : schedule) list += e + "\r\n";
    st.write("zuttimer.lst", list);
    return st.run(term, {"-t"});
  }
  // The column of the box's left edge, from its top-left corner.
  static int box_column(const Screen& s) {
    for (int c = 1; c <= Screen::kCols; ++c) {
      // 0xD5 is the corner character at the top left of the box. Columns count from 1, so 0 can
      // mean that no box is drawn.
      if (s.at(c, 1).ch == 0xD5) return c;
    }
    return 0;
  }
  static std::string shown_time(const Screen& s) {
    const int c = box_column(s) + 14;
    std::string t;
    for (int i = 0; i < 8; ++i) t += static_cast<char>(s.at(c + i, 2).ch);
    return t;
  }

  test::StationFixture st;
  std::vector<std::string> fired;
  int batch_seconds = 0;
  std::function<void()> on_batch;
};

// A poll is tied to its minute, so a duplicate entry adds nothing and the order of the list is
// free. A minute that passes during a batch is not made up: the batch started at 10:00:00 runs 180
// seconds, so 10:02 is lost, while 10:03 is just beginning and fires.
TEST_F(PollTimer, EveryListedMinuteFiresOnceAtItsStart) {
  struct Case {
    std::vector<std::string> schedule;
    int start[3];
    int seconds;
    int batch_seconds;
    std::vector<std::string> fired;
  } cases[] = {
      {{"10:00", "10:01"}, {9, 59, 58}, 150, 0, {"10:00:00", "10:01:00"}},
      {{"10:01", "10:00"}, {9, 59, 58}, 150, 0, {"10:00:00", "10:01:00"}},  // any order
      {{"10:00", "10:00"}, {9, 59, 58}, 150, 0, {"10:00:00"}},
      {{"9:59", "10:00x", ""}, {9, 59, 30}, 60, 0, {"10:00:00"}},  // short entries never
      {{"10:00", "10:02"}, {9, 59, 58}, 300, 180, {"10:00:00"}},   // 10:02 passed in the batch
      {{"10:00", "10:03"}, {9, 59, 58}, 300, 180, {"10:00:00", "10:03:00"}},
      {{"10:00"}, {10, 0, 40}, 10, 0, {"10:00:40"}},  // started within the minute
      {{"00:00"}, {23, 59, 59}, 3, 0, {"00:00:00"}},
  };
  for (const Case& c : cases) {
    // 1 % size is 0 for a list of one, so the trace names that entry twice instead of reading past
    // the end.
    SCOPED_TRACE(c.schedule[0] + ", " + c.schedule[1 % c.schedule.size()]);
    fired.clear();
    batch_seconds = c.batch_seconds;
    start_at(c.start[0], c.start[1], c.start[2]);
    ScriptedTerminal term("A");
    wait_seconds(term, c.seconds);
    EXPECT_EQ(run(c.schedule, term), 0);
    EXPECT_EQ(fired, c.fired);
  }
}

// The clock moved both ways while the timer runs: summer time ending (an
// hour again) and starting (an hour skipped), and a clock set by hand.
TEST_F(PollTimer, ClockChangesFireAsCronFires) {
  // At 02:00 the first case goes back to 01:00 and passes 01:30 again, without a second poll. The
  // second jumps from 02:00 to 03:00 and makes up the skipped 02:30 at once. The third is set from
  // 11:00 to 06:00, a change large enough to count as a new time, so 10:30 fires again.
  struct Case {
    const char* what;
    std::vector<std::string> schedule;
    int start[3];
    test::FakeClock::Change change;  // at_ms from the start
    int seconds;
    std::vector<std::string> fired;
  } cases[] = {
      {"summer time ends",
       {"01:30", "01:31"},
       {1, 0, 0},
       {3600 * 1000, 0, -3600},
       2 * 3600,
       {"01:30:00", "01:31:00"}},
      {"summer time starts", {"02:30"}, {1, 59, 0}, {60 * 1000, 0, 3600}, 120, {"03:00:00"}},
      {"set back by hand",
       {"10:30"},
       {10, 0, 0},
       {3600 * 1000, -5 * 3600, 0},
       6 * 3600,
       {"10:30:00", "10:30:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fired.clear();
    start_at(c.start[0], c.start[1], c.start[2]);
    st.clock.changes = {c.change};
    ScriptedTerminal term("A");
    wait_seconds(term, c.seconds);
    EXPECT_EQ(run(c.schedule, term), 0);
    EXPECT_EQ(fired, c.fired);
  }
}

// The timer starts at 08:00:00, C comes a second later and the batch takes 20 seconds, which gives
// 08:00:21. The line is on row 25, under the box, and has to outlast the redraws. A status of -1
// means that the batch did not start.
TEST_F(PollTimer, WhenAndHowTheBatchEndedShowsOnTheLastRow) {
  struct Case {
    int status;
    const char* line;
  } cases[] = {
      {0, "zuttimer.bat ended 08:00:21, exit code 0"},
      {3, "zuttimer.bat ended 08:00:21, exit code 3"},
      {-1, "zuttimer.bat ended 08:00:21: it could not be run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    start_at(8, 0, 0);
    batch_seconds = 20;
    st.host.batch_status = c.status;
    ScriptedTerminal term("A");
    wait_seconds(term, 1);
    term.add_keys("C");
    wait_seconds(term, 5);  // past a redraw of the box
    run({"10:00"}, term);
    const Screen& s = term.screen();
    EXPECT_EQ(s.row_text(25), c.line);
    EXPECT_EQ(s.at(1, 25).attr, 3);
    EXPECT_NE(box_column(s), 0);
  }
}

// C at 09:59:55 belongs to the minute 09:59, so the listed 10:00 still fires.
TEST_F(PollTimer, CPollsAtOnceAndCountsAsThatMinutesPoll) {
  start_at(9, 59, 50);
  ScriptedTerminal term("A");
  wait_seconds(term, 5);
  term.add_keys("C");  // 09:59:55, before the listed minute
  wait_seconds(term, 15);
  term.add_keys("c");  // 10:00:10, after it fired
  wait_seconds(term, 40);
  EXPECT_EQ(run({"10:00"}, term), 0);
  EXPECT_EQ(fired, (std::vector<std::string>{"09:59:55", "10:00:00", "10:00:10"}));
  // The batch gets the terminal to itself: one suspend and one resume for each of the three polls.
  EXPECT_EQ(term.suspends(), 3);
  EXPECT_EQ(term.resumes(), 3);
  EXPECT_EQ(st.host.batches, std::vector<std::string>(3, st.dir() + "/zuttimer.bat"));
}

// The name is looked up without regard to case, but the path handed to the host must have the real
// spelling, or a host that tells case apart would not find it.
TEST_F(PollTimer, TheBatchFileIsFoundInAnyCase) {
  std::filesystem::rename(st.dir() + "/zuttimer.bat", st.dir() + "/ZutTimer.BAT");
  ScriptedTerminal term("A");
  term.add_keys("C");
  run({"10:00"}, term);
  EXPECT_EQ(st.host.batches, std::vector<std::string>{st.dir() + "/ZutTimer.BAT"});
}

// The arrow key counts as one key and ends the timer like the others; its last letter must not be
// read as a separate key.
TEST_F(PollTimer, AnyOtherKeyEndsOnAClearedScreenWithTheCursorShown) {
  for (const char* key : {"x", "\r", "\x1b", "\x1b[A"}) {
    SCOPED_TRACE(key);
    ScriptedTerminal term("A");
    wait_seconds(term, 3);
    term.add_keys(key);
    wait_seconds(term, 3);
    EXPECT_EQ(run({"10:00"}, term), 0);
    EXPECT_EQ(term.screen().last_used_row(), 0);
    ASSERT_FALSE(term.cursor_shapes().empty());
    EXPECT_EQ(term.cursor_shapes().back(), std::make_pair(6, 7));  // the colour display's
    // Ended at the key, not at the end of input (a lone Escape takes one
    // wait to be told from the start of a key sequence).
    EXPECT_GE(term.unread(), static_cast<std::size_t>(3 * kPausesPerSecond - 1));
    EXPECT_TRUE(fired.empty());
  }
}

// The box is 24 columns wide, so 57 is the last column where it fits on 80 (57 + 23 = 80), and the
// 58th redraw starts again at 1.
TEST_F(PollTimer, TheBoxDriftsOneColumnEveryTwoSeconds) {
  struct Case {
    int redraws;
    int column;
  } cases[] = {{1, 1}, {2, 2}, {57, 57}, {58, 1}, {59, 2}};
  for (const Case& c : cases) {
    ScriptedTerminal term("A");
    // The first redraw comes at once, so n redraws need 2 * (n - 1) seconds.
    wait_seconds(term, 2 * (c.redraws - 1));
    run({"10:00"}, term);
    EXPECT_EQ(box_column(term.screen()), c.column) << c.redraws << " redraws";
    EXPECT_EQ(term.screen().row_text(1).find('\xD5'), static_cast<std::size_t>(c.column - 1));
  }
}

// Three waits are 750 ms and leave the second as it was; the fourth completes it. Thirteen make
// 3.25 seconds, shown as 08:00:03.
TEST_F(PollTimer, TheTimeFollowsTheClockInGreen) {
  struct Case {
    int pauses;
    const char* time;
  } cases[] = {{0, "08:00:00"}, {3, "08:00:00"}, {4, "08:00:01"},
               {7, "08:00:01"}, {8, "08:00:02"}, {13, "08:00:03"}};
  for (const Case& c : cases) {
    start_at(8, 0, 0);
    ScriptedTerminal term("A");
    for (int i = 0; i < c.pauses; ++i) term.add_pause();
    run({"10:00"}, term);
    const Screen& s = term.screen();
    EXPECT_EQ(shown_time(s), c.time) << c.pauses << " waits";
    // Attribute 2 is green and covers the time alone; the column before it is in the box's cyan,
    // 3.
    EXPECT_EQ(s.at(box_column(s) + 14, 2).attr, 2);
    EXPECT_EQ(s.at(box_column(s) + 13, 2).attr, 3);
  }
}

// Finding the same position from the front and from the back proves that a text occurs once. The
// new time is eight characters long and must be the last thing written.
TEST_F(PollTimer, OnlyWhatChangedIsWrittenBetweenRedraws) {
  ScriptedTerminal term("A");
  for (int i = 0; i < 7; ++i) term.add_pause();  // 1.75 s: no second redraw yet
  run({"10:00"}, term);
  const std::string t = st.transcript();
  const std::string box = "Zut's Poll Timer";
  EXPECT_EQ(t.find(box), t.rfind(box)) << "the box once";
  const std::size_t tick = t.find("08:00:01");
  ASSERT_NE(tick, std::string::npos);
  EXPECT_EQ(tick, t.rfind("08:00:01")) << "the new time once";
  EXPECT_EQ(t.size(), tick + 8) << "and nothing after it";
}

TEST_F(PollTimer, InBoundShowsMailFoundAfterAPoll) {
  std::filesystem::create_directories(st.dir() + "/Inbound");
  int polls = 0;
  // The first batch brings in a mail bundle and the second takes it away, so the notice must
  // appear after one poll and be gone after two.
  on_batch = [&] {
    ++polls;
    if (polls == 1) st.write("Inbound/0A1B2C3D.MO1", "bundle");
    if (polls == 2) std::filesystem::remove(st.dir() + "/Inbound/0A1B2C3D.MO1");
  };
  const std::string plain = std::string("\xC3") + std::string(22, '\xC4') + "\xB4";
  // 7 + 9 + 6 is 22, the same width as the plain line, so the edge stays in place.
  const std::string mail =
      std::string("\xC3") + std::string(7, '\xC4') + " InBound " + std::string(6, '\xC4') + "\xB4";
  for (int presses = 0; presses <= 2; ++presses) {
    SCOPED_TRACE(presses);
    polls = 0;
    ScriptedTerminal term("A");
    for (int i = 0; i < presses; ++i) term.add_keys("C");
    run({"03:00"}, term);
    const Screen& s = term.screen();
    const int col = box_column(s);
    EXPECT_EQ(s.row_text(3).substr(static_cast<std::size_t>(col - 1)), presses == 1 ? mail : plain);
    if (presses == 1) {
      EXPECT_EQ(s.at(col + 9, 3).attr, 139);
      EXPECT_EQ(s.at(col + 16, 3).attr, 3);
    }
  }
}

// Entries fill rows 4 to 23 and the bottom edge is row 24, which leaves row 25 free for the line
// about the batch.
TEST_F(PollTimer, TwentyEntriesEndOnRow24) {
  std::vector<std::string> schedule;
  for (int i = 0; i < 20; ++i) schedule.push_back("10:" + std::to_string(10 + i));
  ScriptedTerminal term("A");
  run(schedule, term);
  EXPECT_EQ(term.screen().row_text(23), "\xB3 #20 Poll at :  10:29 \xB3");
  EXPECT_EQ(term.screen().row_text(24), "\xC0\xC4(C)rash\xC4POLL\xC4\xC4[1.07]\xC4\xD9");
  EXPECT_EQ(term.screen().last_used_row(), 24);
}

// The entry is shortened to "10:00 9ch", which makes its row 28 columns wide. From column 57 there
// is room for 24, so the last letters and the right edge are dropped and must not run on into the
// next row.
TEST_F(PollTimer, ARowTooWideForTheScreenIsCutAtItsEdge) {
  ScriptedTerminal term("A");
  wait_seconds(term, 2 * 56);  // the 57th redraw: the box at column 57
  run({"10:00 9chr"}, term);
  const Screen& s = term.screen();
  ASSERT_EQ(box_column(s), 57);
  EXPECT_EQ(s.row_text(4).substr(56), "\xB3 # 1 Poll at :  10:00 9");
  EXPECT_EQ(s.row_text(5).substr(0, 56), std::string(56, ' '));  // nothing wrapped below
  EXPECT_EQ(s.row_text(5).substr(56), "\xC0\xC4(C)rash\xC4POLL\xC4\xC4[1.07]\xC4\xD9");
}

}  // namespace
}  // namespace dz
