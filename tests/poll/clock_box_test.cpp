/*
 * Checks the rows of the poll timer's box and the column it is drawn at. A box has a title, the
 * time, a separator, one row per schedule entry and a closing row, each made of coloured pieces.
 * The tests join the pieces to compare the text, then look at single pieces for their colours. The
 * column test feeds each result back in, as successive redraws would.
 */
#include "poll/clock_box.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

std::string row_text(const BoxRow& row) {
  std::string text;
  for (const BoxPiece& p : row.pieces) text += p.text;
  return text;
}

TEST(ClockBox, RowsAsTheLayoutHasThem) {
  const std::vector<BoxRow> rows = clock_box_rows({"03:00", "10:30"}, "12:34:56", "1.07", false);
  // Three rows above, two entries and one row below make 6.
  ASSERT_EQ(rows.size(), 6u);
  const char* const want[] = {
      "\xD5\xCD\xCD[Zut's Poll Timer]\xCD\xCD\xB8",
      "\xB3 Real Time:  12:34:56 \xB3",
      "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
      "\xB4",
      "\xB3 # 1 Poll at :  03:00 \xB3",
      "\xB3 # 2 Poll at :  10:30 \xB3",
      "\xC0\xC4(C)rash\xC4POLL\xC4\xC4[1.07]\xC4\xD9",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].row, static_cast<int>(i) + 1);
    EXPECT_EQ(row_text(rows[i]), want[i]) << "row " << i + 1;
    EXPECT_EQ(row_text(rows[i]).size(), 24u) << "row " << i + 1;
  }
  // The time in green, 14 columns in; the frame in cyan.
  ASSERT_EQ(rows[1].pieces.size(), 3u);
  EXPECT_EQ(rows[1].pieces[0].text.size(), static_cast<std::size_t>(kTimeOffset));
  EXPECT_EQ(rows[1].pieces[1].color, kTimeColor);
  EXPECT_EQ(rows[1].pieces[0].color, 3);
}

TEST(ClockBox, InBoundMarkBlinksInTheSeparator) {
  const std::vector<BoxRow> rows = clock_box_rows({"03:00"}, "12:34:56", "1.07", true);
  const BoxRow& sep = rows[2];
  // The mark replaces part of the line, so the width stays 1 + 7 + 1 + 7 + 1 + 6 + 1 = 24.
  EXPECT_EQ(row_text(sep), "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4 InBound \xC4\xC4\xC4\xC4\xC4\xC4\xB4");
  ASSERT_EQ(sep.pieces.size(), 3u);
  EXPECT_EQ(sep.pieces[1].text, "InBound");
  // 139 is the frame's cyan 3 plus 8 for bright and 128 for blinking.
  EXPECT_EQ(sep.pieces[1].color, 139);
  EXPECT_EQ(sep.pieces[2].color, 3);
}

TEST(ClockBox, TwentyEntriesEndOnRow24) {
  std::vector<std::string> schedule(20, "10:00");
  schedule[9] = "";
  const std::vector<BoxRow> rows = clock_box_rows(schedule, "12:34:56", "1.07", false);
  // 3 + 20 + 1 = 24 rows. Entry n is at index 3 + n - 1, so rows[3 + 8] is number 9.
  EXPECT_EQ(rows.back().row, 24);
  EXPECT_EQ(row_text(rows[3 + 8]), "\xB3 # 9 Poll at :  10:00 \xB3");
  EXPECT_EQ(row_text(rows[3 + 9]), "\xB3 #10 Poll at :   \xB3");  // a blank entry
  EXPECT_EQ(row_text(rows[3 + 19]), "\xB3 #20 Poll at :  10:00 \xB3");
}

TEST(ClockBox, DriftsFromColumnOneTo57AndBack) {
  int column = 0;
  std::vector<int> seen;
  // At column 57 a box 24 wide ends at 57 + 24 - 1 = 80. The 115 redraws are two sweeps of 57 and
  // the step back to 1.
  for (int redraw = 1; redraw <= 115; ++redraw) seen.push_back(column = next_box_column(column));
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[1], 2);
  EXPECT_EQ(seen[56], 57);
  EXPECT_EQ(seen[57], 1);
  EXPECT_EQ(seen[113], 57);
  EXPECT_EQ(seen[114], 1);
}

}  // namespace
}  // namespace dz
