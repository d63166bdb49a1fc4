// The poll timer on a real terminal: the schedule's choice screen in black on
// grey, the clock box with its glyphs and colours, its drift, the InBound
// mark after a poll by C (the batch file run with the terminal in cooked
// mode), twenty entries ending on row 24, and the end by any other key.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/dezaziv_run.hpp"
#include "e2e/pty_session.hpp"
#include "e2e/scratch_station.hpp"

namespace dz::e2e {
namespace {

// Binary mode keeps the \r\n of the lists as written. The stream is a temporary, so the file is
// closed when the statement ends and is complete before a program starts. It makes no directories,
// so Inbound has to exist before a file is put there.
void put(const ScratchStation& station, const std::string& name, const std::string& bytes) {
  std::ofstream(station.dir() + "/" + name, std::ios::binary) << bytes;
}

// The column of the box's top-left corner on row 1; 0 when not shown.
int box_column(const PtySession& s) {
  for (int c = 1; c <= s.cols(); ++c) {
    if (s.cell(1, c).text == "╒") return c;
  }
  return 0;
}

// The box moves on by itself, so this waits for one exact column rather than for the box as such.
testing::AssertionResult box_at(PtySession& s, int column) {
  return s.wait_until([column](const PtySession& p) { return box_column(p) == column; },
                      "the clock box at column " + std::to_string(column));
}

TEST(PollTimerScreen, TheChoiceScreenIsBlackOnGrey) {
  ScratchStation station;
  put(station, "ZUTTIMER.LST", "03:00\r\n10:30\r\n");
  PtySession s(dezaziv({"-t"}, station.dir(), station.env()));
  // The prompt fills columns 30 to 44 of row 7 and a blank follows, which puts the cursor on
  // column 46. Row text drops trailing blanks, so the cursor is what shows that the prompt is
  // complete.
  ASSERT_TRUE(
      s.wait_until([](const PtySession& p) { return p.cursor_row() == 7 && p.cursor_col() == 46; },
                   "the cursor behind the choice prompt"));
  s.eventually([&] {
    EXPECT_EQ(s.row(2), "");
    EXPECT_EQ(s.row(3), "Zut Timer                    [A]ccept");
    EXPECT_EQ(s.row(4), "┌───────┐                    [K]ill");
    EXPECT_EQ(s.row(5), "│ 03:00 │                    [S]ession");
    EXPECT_EQ(s.row(6), "│ 10:30 │");
    EXPECT_EQ(s.row(7), "└───────┘                    Choose A,K or S");
    EXPECT_EQ(s.row(13),
              "                             <K> Delete this schedule and build a new one.");
    // The grey must span the full width, blank cells included. Row text cannot show that, so
    // single cells at both edges and in the middle are checked.
    for (int col : {1, 30, 80}) {
      const Cell c = s.cell(12, col);
      EXPECT_EQ(c.bg, pc_to_xterm(7)) << "column " << col;
    }
    EXPECT_EQ(s.cell(4, 1).fg, pc_to_xterm(0));
  });
  // Ctrl-C arrives as a key here: the run has to end with exit code 0, not by a signal.
  s.send("\x03");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
}

TEST(PollTimerScreen, TheBoxDriftsAndShowsMailAfterAPoll) {
  ScratchStation station;
  put(station, "zuttimer.lst", "03:00\r\n");
  // The batch records the terminal modes it runs under, and the test reads them back after the
  // poll.
  put(station, "zuttimer.bat", "stty -a > stty.txt\n");
  PtySession s(dezaziv({"-t"}, station.dir(), station.env()));
  ASSERT_TRUE(s.wait_for_text("Choose A,K or S"));
  s.send("A");
  ASSERT_TRUE(box_at(s, 1));
  s.eventually([&] {
    EXPECT_EQ(s.row(1), "╒══[Zut's Poll Timer]══╕");
    EXPECT_EQ(s.row(2).substr(0, std::string("│ Real Time:  ").size()), "│ Real Time:  ");
    EXPECT_EQ(s.row(3), "├──────────────────────┤");
    EXPECT_EQ(s.row(4), "│ # 1 Poll at :  03:00 │");
    EXPECT_EQ(s.row(5), "└─(C)rash─POLL──[" + std::string(kSampleVersion) + "]─┘");
    EXPECT_EQ(s.cell(1, 1).fg, pc_to_xterm(3));
    EXPECT_EQ(s.cell(2, 15).fg, pc_to_xterm(2));  // the time, 14 columns in
    EXPECT_EQ(s.cell(2, 15).bg, pc_to_xterm(0));
    EXPECT_FALSE(s.cursor_visible());
  });
  ASSERT_TRUE(box_at(s, 2));  // two seconds later
  s.eventually([&] { EXPECT_EQ(s.row(4), " │ # 1 Poll at :  03:00 │"); });

  // The bundle is in place before C starts the poll, so it is there to be found when the batch
  // ends.
  std::filesystem::create_directories(station.dir() + "/Inbound");
  put(station, "Inbound/0a1b2c3d.mo1", "bundle");
  s.send("C");
  ASSERT_TRUE(
      s.wait_until([](const PtySession& p) { return p.contains("InBound"); }, "the InBound mark"));
  s.eventually([&] {
    // The box may have drifted during the poll, so its column is read afresh on each try and the
    // mark is located relative to it.
    const int col = box_column(s);
    ASSERT_GT(col, 0) << s.dump();
    EXPECT_EQ(s.row(3).substr(s.row(3).find("├")), "├─────── InBound ──────┤");
    const Cell mark = s.cell(3, col + 9);
    EXPECT_EQ(mark.text, "I");
    EXPECT_TRUE(mark.blink);
    EXPECT_EQ(mark.fg, pc_to_xterm(11));
    EXPECT_FALSE(s.cell(3, col + 16).blink);
    EXPECT_FALSE(s.cursor_visible());
  });
  const std::string modes = station.read("stty.txt");
  // The leading blank matters: stty prints a mode that is off as "-icanon", which this search does
  // not match.
  EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;  // cooked while it ran
  EXPECT_NE(modes.find(" echo"), std::string::npos) << modes;

  s.send("q");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_EQ(s.last_used_row(), 0) << s.dump();
  EXPECT_TRUE(s.terminal_restored());
}

TEST(PollTimerScreen, TwentyEntriesEndOnRow24) {
  ScratchStation station;
  std::string list;
  // Hours run 10 to 19 twice while minutes run 10 to 29, so the entries all differ: the first is
  // 10:10, the twentieth 19:29.
  for (int i = 0; i < 20; ++i)
    list += "1" + std::to_string(i % 10) + ":" + std::to_string(10 + i) + "\r\n";
  put(station, "zuttimer.lst", list);
  PtySession s(dezaziv({"-t"}, station.dir(), station.env()));
  ASSERT_TRUE(s.wait_for_text("Choose A,K or S"));
  // The entries start on row 5, so twenty of them reach row 24 and the frame closes on row 25, the
  // last one.
  s.eventually([&] { EXPECT_EQ(s.row(25), "└───────┘"); });
  // Enter accepts the schedule here, as A does; in the clock box the same key counts as any other
  // key and ends the run.
  s.send("\r");
  ASSERT_TRUE(box_at(s, 1));
  s.eventually([&] {
    EXPECT_EQ(s.row(23), "│ #20 Poll at :  19:29 │");
    EXPECT_EQ(s.row(24), "└─(C)rash─POLL──[" + std::string(kSampleVersion) + "]─┘");
    EXPECT_EQ(s.last_used_row(), 24);
  });
  s.send("\r");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
}

}  // namespace
}  // namespace dz::e2e
