/*
 * Pins how schedule text becomes a list of entries and how entries become text again. Reading
 * keeps lines as typed, up to 9 characters each and 20 lines in all; writing ends each entry with
 * the line end the caller passes.
 */
#include "poll/schedule_file.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

using Entries = std::vector<std::string>;

TEST(ScheduleFile, EveryLineIsAnEntry) {
  struct Case {
    const char* text;
    Entries entries;
  } cases[] = {
      {"", {}},
      {"03:00\r\n", {"03:00"}},
      {"03:00\r\n10:00", {"03:00", "10:00"}},          // a last line without its end
      {"03:00\n\r\n10:00\n", {"03:00", "", "10:00"}},  // a blank line
      {"9:30\r\n09:30x\r\n", {"9:30", "09:30x"}},      // not validated
      {"10:00 daily poll\r\n", {"10:00 dai"}},         // cut to 9 characters
      {"03:00\r\n\x1a"
       "04:00\r\n",
       {"03:00"}},  // Ctrl-Z ends the text
  };
  for (const Case& c : cases) {
    const ScheduleList list = parse_schedule(c.text);
    EXPECT_EQ(list.entries, c.entries) << c.text;
    // An entry shortened to 9 characters leaves cut false: the flag tells of lines dropped, not of
    // text shortened.
    EXPECT_FALSE(list.cut) << c.text;
  }
}

TEST(ScheduleFile, TakesTheFirstTwentyLines) {
  std::string text;
  for (int i = 0; i < 21; ++i) text += std::to_string(10 + i) + ":00\r\n";
  ScheduleList list = parse_schedule(text);
  ASSERT_EQ(list.entries.size(), 20u);
  EXPECT_EQ(list.entries.back(), "29:00");
  EXPECT_TRUE(list.cut);

  // Removes the whole twenty-first line, so exactly twenty remain: a full list is not a cut one.
  text.erase(text.rfind("30:00"));
  list = parse_schedule(text);
  EXPECT_EQ(list.entries.size(), 20u);
  EXPECT_FALSE(list.cut);
}

TEST(ScheduleFile, WritesOneCrLfLinePerEntry) {
  EXPECT_EQ(schedule_text({"03:00", "10:00"}, "\r\n"), "03:00\r\n10:00\r\n");
  EXPECT_EQ(schedule_text({"03:00"}, "\n"), "03:00\n");
  EXPECT_EQ(schedule_text({}, "\r\n"), "");
}

}  // namespace
}  // namespace dz
