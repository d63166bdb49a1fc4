// The area jobs on a real terminal: the limit editor's introduction, whose
// prompt line is erased so that the list follows it directly, and a listing
// that pages, first 16 rows and then 15.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "e2e/dezaziv_run.hpp"
#include "e2e/pty_session.hpp"
#include "e2e/scratch_station.hpp"
#include "shell/dezaziv.hpp"

namespace dz::e2e {
namespace {

const std::string kHeader = "    #  EchoName  *  actual name may exceed 8 characters";
const std::string kPause = "Press ENTER to continue ..";

// The prompt text on the cursor's row, with the cursor right behind it.
bool cursor_behind(const PtySession& s, const std::string& prompt) {
  // Columns count from 1 and one blank separates prompt and cursor, so the 26 characters of kPause
  // put the cursor in column 28. The row text comes without that blank, so it can be compared with
  // the bare prompt.
  return s.row(s.cursor_row()) == prompt && s.cursor_col() == static_cast<int>(prompt.size()) + 2;
}

// Builds the expected text of one listing row; the diamond is three UTF-8 bytes but one character.
// For n = 16 it is followed by " 16", "AREA16" padded to 15 characters and "-$M16".
std::string area_row(int n) {
  char row[80];
  std::snprintf(row, sizeof row, "\xE2\x99\xA6 %3d  %-15s  -$M%d", n,
                ("AREA" + std::to_string(n)).c_str(), n);
  return row;
}

TEST(LimitEditorScreen, TheIntroductionsPromptLineIsErased) {
  ScratchStation station;
  PtySession s(dezaziv({"-s"}, station.dir(), station.env()));
  ASSERT_TRUE(s.wait_until([](const PtySession& p) { return cursor_behind(p, kPause); },
                           "the cursor behind the introduction's prompt"));
  s.eventually([&] {
    EXPECT_EQ(s.cursor_row(), 7);
    EXPECT_EQ(s.row(3), "CAREFULLY!  Record the area number of the area(s) for which you wish to");
    EXPECT_EQ(s.row(5),
              "area and the maximum number of messages. A '0' leaves the area unbounded.");
    EXPECT_EQ(s.row(6), "");
  });

  s.send("\r");
  const std::string prompt = "Area number to change (maximum message limit) -";
  ASSERT_TRUE(s.wait_until([&](const PtySession& p) { return cursor_behind(p, prompt); },
                           "the cursor behind the area-number prompt"));
  s.eventually([&] {
    EXPECT_EQ(s.row(5),
              "area and the maximum number of messages. A '0' leaves the area unbounded.");
    EXPECT_EQ(s.row(6), "");
    // The header stands on row 7, where the pause prompt was, so that line has been reused and not
    // scrolled past.
    EXPECT_EQ(s.row(7), kHeader) << s.dump();
    EXPECT_EQ(s.row(9), "\xE2\x99\xA6   1  FIDONEWS         -$M200");
    EXPECT_EQ(s.row(12), "\xE2\x99\xA6   4  ZUT_SUPP         -$M50");
    EXPECT_EQ(s.cursor_row(), 14);
    EXPECT_FALSE(s.contains(kPause)) << s.dump();
  });

  // An empty area number ends the editor with exit code 0.
  s.send("\r");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
}

TEST(AreaListingScreen, PagesOfSixteenThenFifteenRows) {
  ScratchStation station;
  {
    // Replaces the station's own configuration. The enclosing block closes the stream, so the file
    // is fully written before the program starts.
    std::ofstream cfg(station.dir() + "/Squish.Cfg", std::ios::binary | std::ios::trunc);
    // Forty areas take three pages: 16 rows, 15 rows and the last 9.
    for (int n = 1; n <= 40; ++n) {
      cfg << "EchoArea  AREA" << n << "  C:\\MAIL\\Msg\\AREA" << n << "  -$m" << n
          << "  2:250/0\r\n";
    }
  }
  PtySession s(dezaziv({"-l"}, station.dir(), station.env()));
  ASSERT_TRUE(s.wait_until([](const PtySession& p) { return cursor_behind(p, kPause); },
                           "the cursor behind the first pause"));
  s.eventually([&] {
    EXPECT_EQ(s.row(3), kHeader);
    EXPECT_EQ(s.row(5), area_row(1));
    EXPECT_EQ(s.row(20), area_row(16));
    EXPECT_EQ(s.row(21), "");
    EXPECT_EQ(s.cursor_row(), 22);
  });

  s.send(" ");
  // The first pause has the same text, so cursor_behind alone could match the old screen at once.
  // Area 31 on row 23 shows that the second page has arrived.
  ASSERT_TRUE(s.wait_until(
      [](const PtySession& p) { return cursor_behind(p, kPause) && p.row(23) == area_row(31); },
      "the second pause behind row 31"));
  s.eventually([&] {
    EXPECT_EQ(s.cursor_row(), 25);
    // Areas 17 to 31 fill rows 9 to 23, which makes 15 rows.
    EXPECT_EQ(s.row(9), area_row(17)) << s.dump();
    EXPECT_EQ(s.row(24), "");
  });

  s.send(" ");
  const std::string end = "End of listing .. press ENTER";
  ASSERT_TRUE(s.wait_until([&](const PtySession& p) { return cursor_behind(p, end); },
                           "the end-of-listing prompt"));
  // Measured upwards from the prompt: the last area is two rows above it, with one row in between.
  s.eventually([&] { EXPECT_EQ(s.row(s.cursor_row() - 2), area_row(40)) << s.dump(); });
  s.send(" ");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
}

}  // namespace
}  // namespace dz::e2e
