/*
 * Checks that time_of_day writes HH:MM:SS with leading zeros and that is_dialog_time wants two
 * digits, a colon and two digits within 00:00 to 23:59.
 */
#include "poll/time_of_day.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(TimeOfDay, IsTheTimeOfTheAsctimeText) {
  std::tm t{};
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  t.tm_mday = 1;
  EXPECT_EQ(time_of_day(t), "09:05:07");
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 59;
  EXPECT_EQ(time_of_day(t), "23:59:59");
}

TEST(DialogTime, AcceptsTwoDigitTimesOfADay) {
  // The check looks at the first five characters, so 12:30pm passes while 12:3x fails on its
  // fifth.
  for (const char* ok : {"00:00", "09:30", "19:59", "20:00", "23:59", "12:30pm", "12:30:00"}) {
    EXPECT_TRUE(is_dialog_time(ok)) << ok;
  }
  for (const char* bad : {"", "9:30", "24:00", "23:60", "12.30", "1230", "30:00", "29:00", "ab:cd",
                          "12:3x", " 9:30", "12 30", "-1:00", "12:"}) {
    EXPECT_FALSE(is_dialog_time(bad)) << bad;
  }
}

}  // namespace
}  // namespace dz
