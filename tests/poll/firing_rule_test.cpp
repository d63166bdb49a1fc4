#include "poll/firing_rule.hpp"

#include <gtest/gtest.h>
#include <time.h>

#include <functional>

#include "poll/time_of_day.hpp"

namespace dz {
namespace {

// A clock that can be set both ways: the wall clock (time_t), the zone's
// offset (summer time) and the monotonic milliseconds, looked at by the rule
// every quarter of a second as the timer does.
class Sim {
 public:
  Sim(std::vector<std::string> schedule, int h, int m, int s)
      : schedule_(std::move(schedule)), rule_(schedule_) {
    wall_ = kDay + h * 3600 + m * 60 + s;
  }
  // The clock runs for this many seconds.
  void run(int seconds) {
    for (int i = 0; i < seconds * 4; ++i) {
      look();
      mono_ms_ += 250;
      if (mono_ms_ % 1000 == 0) ++wall_;
    }
  }
  // A poll's batch runs this long; the rule does not look meanwhile.
  void batch(int seconds) {
    mono_ms_ += seconds * 1000;
    wall_ += seconds;
  }
  void set_wall(int seconds) { wall_ += seconds; }
  void set_zone(int seconds) { offset_ += seconds; }
  const std::vector<std::string>& fired() const { return fired_; }

 private:
  static constexpr std::time_t kDay = 1'799'971'200;  // Fri Jan 15 2027 00:00 UTC

  void look() {
    const std::time_t t = wall_ + offset_;
    std::tm local{};
    gmtime_r(&t, &local);
    if (rule_.due(local, mono_ms_)) fired_.push_back(time_of_day(local));
  }

  std::vector<std::string> schedule_;
  FiringRule rule_;
  std::time_t wall_ = 0;
  std::time_t offset_ = 0;
  std::int64_t mono_ms_ = 0;
  std::vector<std::string> fired_;
};

using Fired = std::vector<std::string>;

TEST(FiringRule, EachListedMinuteOnceWhateverTheOrder) {
  struct Case {
    std::vector<std::string> schedule;
    Fired fired;
  } cases[] = {
      {{"10:00", "10:01"}, {"10:00:00", "10:01:00"}},
      {{"10:00", "10:00"}, {"10:00:00"}},
      {{"10:01", "10:00"}, {"10:00:00", "10:01:00"}},
      {{"9:30", "", "10:00x"}, {"10:00:00"}},  // a short entry never, a long one by its first five
  };
  for (const Case& c : cases) {
    Sim sim(c.schedule, 9, 59, 0);
    sim.run(3 * 60);
    EXPECT_EQ(sim.fired(), c.fired) << c.schedule[0];
  }
}

TEST(FiringRule, MinutesPassedDuringABatchAreNotMadeUp) {
  Sim sim({"10:00", "10:02"}, 9, 59, 59);
  sim.run(2);  // 10:00 fires
  sim.batch(3 * 60);
  sim.run(60);
  EXPECT_EQ(sim.fired(), Fired{"10:00:00"});
}

TEST(FiringRule, EveryDayAgainAcrossMidnight) {
  Sim sim({"00:00", "23:59"}, 23, 58, 0);
  sim.run(3 * 60);
  sim.set_wall(24 * 3600 - 3 * 60);  // on to the next evening, the clock kept
  EXPECT_EQ(sim.fired(), (Fired{"23:59:00", "00:00:00"}));
}

TEST(FiringRule, ClockChangesAsCronTakesThem) {
  struct Case {
    const char* what;
    std::vector<std::string> schedule;
    int h, m;    // start
    int before;  // seconds run before the change
    std::function<void(Sim&)> change;
    int after;  // seconds run after it
    Fired fired;
  } cases[] = {
      // Summer time ends at 02:00: 01:00 to 02:00 comes twice.
      {"back alone", {"01:30"}, 1, 0, 3600, [](Sim& s) { s.set_zone(-3600); }, 3600, {"01:30:00"}},
      // Polled nearly an hour before it comes again.
      {"back, early in the hour",
       {"01:05"},
       1,
       0,
       3600,
       [](Sim& s) { s.set_zone(-3600); },
       3600,
       {"01:05:00"}},
      {"back with a neighbour",
       {"01:30", "01:31"},
       1,
       0,
       3600,
       [](Sim& s) { s.set_zone(-3600); },
       3600,
       {"01:30:00", "01:31:00"}},
      // Summer time starts at 02:00: 02:00 to 03:00 never comes.
      {"forward", {"02:30"}, 1, 59, 60, [](Sim& s) { s.set_zone(3600); }, 120, {"03:00:00"}},
      {"forward, two in one poll",
       {"02:00", "02:59", "03:01"},
       1,
       59,
       60,
       [](Sim& s) { s.set_zone(3600); },
       120,
       {"03:00:00", "03:01:00"}},
      {"forward by hand, small",
       {"10:05"},
       10,
       0,
       60,
       [](Sim& s) { s.set_wall(10 * 60); },
       60,
       {"10:11:00"}},
      {"back by hand, small",
       {"10:00"},
       9,
       59,
       6 * 60,
       [](Sim& s) { s.set_wall(-10 * 60); },
       20 * 60,
       {"10:00:00"}},
      // Larger changes restart the day from the new time.
      {"forward by hand, large",
       {"12:00", "15:00"},
       9,
       59,
       60,
       [](Sim& s) { s.set_wall(5 * 3600); },
       120,
       {"15:00:00"}},
      {"back by hand, large",
       {"10:30"},
       10,
       0,
       60 * 60,
       [](Sim& s) { s.set_wall(-5 * 3600); },
       6 * 3600,
       {"10:30:00", "10:30:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sim sim(c.schedule, c.h, c.m, 0);
    sim.run(c.before);
    c.change(sim);
    sim.run(c.after);
    EXPECT_EQ(sim.fired(), c.fired);
  }
}

TEST(FiringRule, APollByHandCountsForItsMinute) {
  const std::vector<std::string> schedule = {"10:00"};
  FiringRule rule(schedule);
  std::tm t{};
  t.tm_year = 127;
  t.tm_mday = 15;
  t.tm_hour = 10;
  rule.polled_by_hand(t);
  EXPECT_FALSE(rule.due(t, 0));
  t.tm_mday = 16;
  EXPECT_TRUE(rule.due(t, 24LL * 3600 * 1000));
}

}  // namespace
}  // namespace dz
