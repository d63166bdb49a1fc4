#include "platform/clock.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

std::tm make_tm(int year, int mon, int mday, int wday, int h, int m, int s) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = mon;
  t.tm_mday = mday;
  t.tm_wday = wday;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  return t;
}

TEST(AsctimeTextTest, AsTheCLibraryWritesIt) {
  EXPECT_EQ(asctime_text(make_tm(2026, 11, 20, 0, 22, 47, 34)), "Sun Dec 20 22:47:34 2026\n");
  EXPECT_EQ(asctime_text(make_tm(1999, 0, 1, 5, 0, 0, 0)), "Fri Jan  1 00:00:00 1999\n");
  // Every weekday, month and a spread of clock times against the C library.
  for (std::time_t t = 0; t < 400LL * 86400; t += 86400 + 3607) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    EXPECT_EQ(asctime_text(tm), asctime_r(&tm, buf));
  }
}

}  // namespace
}  // namespace dz
