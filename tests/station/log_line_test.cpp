#include "station/log_line.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

std::tm at(int mday, int mon, int hour, int min, int sec) {
  std::tm t{};
  t.tm_mday = mday;
  t.tm_mon = mon;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_sec = sec;
  return t;
}

TEST(LogLine, MarkDateTimeIdAndTextOnOneLine) {
  struct Case {
    LogMark mark;
    std::tm when;
    std::string text;
    std::string line;
  } cases[] = {
      {LogMark::kChange, at(15, 0, 8, 0, 0), "Area UNIX added",
       "+ 15 Jan 08:00:00 DZZV Area UNIX added\n"},
      {LogMark::kFailure, at(3, 11, 23, 59, 7), "Squish.Cfg left unchanged",
       "! 03 Dec 23:59:07 DZZV Squish.Cfg left unchanged\n"},
      {LogMark::kNote, at(29, 1, 0, 5, 9), "note", ": 29 Feb 00:05:09 DZZV note\n"},
      {LogMark::kChange, at(1, 6, 12, 0, 0), "", "+ 01 Jul 12:00:00 DZZV \n"},
      // A line end or another control byte from a name never starts a new entry.
      {LogMark::kChange, at(1, 6, 12, 0, 0), "a\r\nb\tc\x7f",
       "+ 01 Jul 12:00:00 DZZV a\\x0D\\x0Ab\\x09c\\x7F\n"},
      // Bytes above 127 (a path in the station's code page) are kept.
      {LogMark::kChange, at(1, 6, 12, 0, 0), "C:\\\x84RGER",
       "+ 01 Jul 12:00:00 DZZV C:\\\x84RGER\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(log_line(c.mark, c.when, c.text), c.line) << c.text;
  }
}

}  // namespace
}  // namespace dz
