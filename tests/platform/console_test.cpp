/*
 * Runs a Console against a scripted terminal and checks both directions: keys coming in, and text,
 * colours and control calls going out. Keys are scripted before or between reads, and the results
 * are read from the terminal's screen, its transcript and its call counters. Output is held back
 * until a flush, a read or a suspend, so the tests do one of these before they look at the screen.
 * A read that meets the end of input or Ctrl-C leaves by a ProgramExit exception, which exit_code
 * turns into a number.
 */
#include "platform/console.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/program_exit.hpp"
#include "support/fake_clock.hpp"
#include "support/screen_dump.hpp"
#include "support/scripted_terminal.hpp"

namespace dz {
namespace {

// The clock of every console in this file; nothing here waits on it.
test::FakeClock clock_;

// The exit code a step ends the run with, or -1 when it returns.
int exit_code(const std::function<void()>& step) {
  try {
    step();
  } catch (const ProgramExit& e) {
    return e.code;
  }
  // No step here is expected to exit with -1, so a plain return cannot pass for an exit with code
  // 0.
  return -1;
}

TEST(ConsoleTest, EndOfInputEndsTheRunAtEveryRead) {
  const std::function<void(Console&)> reads[] = {
      [](Console& c) { c.getch(); },    [](Console& c) { c.getch_raw(); },
      [](Console& c) { c.getche(); },   [](Console& c) { c.gets(); },
      [](Console& c) { c.kbhit(100); },
  };
  for (const auto& read : reads) {
    // A new terminal with an empty script for each read, so the end of input is the first thing it
    // meets.
    ScriptedTerminal term;
    Console con(term, clock_);
    EXPECT_EQ(exit_code([&] { read(con); }), 0);
  }
  // Text typed without Enter is dropped at the end of input: gets ends the run and does not return
  // "half a line".
  ScriptedTerminal term("half a line");
  Console con(term, clock_);
  EXPECT_EQ(exit_code([&] { con.gets(); }), 0);
}

TEST(ConsoleTest, CtrlCEndsTheRunExceptForARawRead) {
  {
    ScriptedTerminal term("\x03");
    Console con(term, clock_);
    EXPECT_EQ(exit_code([&] { con.getch(); }), 0);
  }
  {
    // The x is taken into the line first, so Ctrl-C is noticed in the middle of a line too.
    ScriptedTerminal term("x\x03");
    Console con(term, clock_);
    EXPECT_EQ(exit_code([&] { con.gets(); }), 0);
  }
  ScriptedTerminal term("\x03");
  Console con(term, clock_);
  EXPECT_EQ(con.getch_raw(), 3);
}

TEST(ConsoleTest, ExtendedKeysComeAsZeroAndScanCode) {
  // Up, F1, F12 and a plain q: the first three take two reads each, a 0 and then the scan code.
  ScriptedTerminal term("\x1b[A\x1bOP\x1b[24~q");
  Console con(term, clock_);
  EXPECT_EQ(con.getch(), 0);
  EXPECT_EQ(con.getch(), 72);
  EXPECT_EQ(con.getch(), 0);
  EXPECT_EQ(con.getch(), 59);
  EXPECT_EQ(con.getch(), 0);
  EXPECT_EQ(con.getch(), 134);
  EXPECT_EQ(con.getch(), 'q');
}

TEST(ConsoleTest, EscapeIsToldFromASequenceByTheTimeout) {
  ScriptedTerminal term("\x1b");
  term.add_pause();  // nothing more within the Escape timeout
  term.add_keys("[A\x1b");
  Console con(term, clock_);
  EXPECT_EQ(con.getch(), 27);
  // Once the pause has settled the ESC as a key, the late "[A" is two typed characters and no
  // arrow.
  EXPECT_EQ(con.getch(), '[');
  EXPECT_EQ(con.getch(), 'A');
  EXPECT_EQ(con.getch(), 27);  // a last ESC, then the input ends
  EXPECT_EQ(exit_code([&] { con.getch(); }), 0);
}

TEST(ConsoleTest, GetcheEchoesAsConsoleOutput) {
  ScriptedTerminal term("y\x1b[B");
  Console con(term, clock_);
  con.textattr(0x1E);
  EXPECT_EQ(con.getche(), 'y');
  EXPECT_EQ(con.getche(), 0);  // an extended key echoes nothing
  EXPECT_EQ(con.getche(), 80);
  // No further read follows to show the last echo, so it has to be flushed before the screen is
  // checked.
  con.flush();
  EXPECT_EQ(term.screen().row_text(1), "y");
  EXPECT_EQ(term.screen().at(1, 1).attr, 0x1E);
  EXPECT_EQ(term.transcript(), "y");
}

TEST(ConsoleTest, GetsEditsWithBackspaceAndEchoes) {
  // First line: ab, Backspace and c leave "ac", the Left arrow is ignored, two Backspaces empty
  // the line, then xy and Enter.
  ScriptedTerminal term("ab\bc\x1b[D\b\bxy\r\b\r\n");
  Console con(term, clock_);
  con.out("Name: ");
  EXPECT_EQ(con.gets(), "xy");  // extended keys ignored
  EXPECT_EQ(con.gets(), "");    // Backspace on nothing does nothing; CR LF is one Enter
  con.flush();
  EXPECT_EQ(dump_screen(term.screen()), "Name: xy\n");
  // Two Enters, counted from row 1, put the cursor on row 3.
  EXPECT_EQ(term.screen().cursor_row(), 3);
  EXPECT_EQ(term.screen().cursor_col(), 1);
  // An erased character shows up as a blank in the transcript: one after ab, two after c.
  EXPECT_EQ(term.transcript(), "Name: ab c  xy\n\n");
  EXPECT_EQ(exit_code([&] { con.gets(); }), 0);  // the LF was no Enter of its own
}

TEST(ConsoleTest, BothOutputKindsKeepProgramOrder) {
  ScriptedTerminal term;
  Console con(term, clock_);
  con.textattr(0x1F);
  con.cputs("\n\rAreas:");
  con.printf(" %d", 12);
  con.cprintf("%s\n\r", " found");
  con.printf("%s", std::string(600, '-').c_str());
  con.flush();
  // The carriage returns are left out of the transcript, so "\n\r" counts as one line end.
  EXPECT_EQ(term.transcript(), "\nAreas: 12 found\n" + std::string(600, '-'));
  const Screen& s = term.screen();
  EXPECT_EQ(s.row_text(2), "Areas: 12 found");
  // Columns 1 to 6 hold "Areas:" in the set colour, 7 to 9 " 12" from printf, and 10 to 15 "
  // found" in the set colour again.
  EXPECT_EQ(s.at(1, 2).attr, 0x1F);
  EXPECT_EQ(s.at(8, 2).attr, 0x07);  // standard output is plain grey
  EXPECT_EQ(s.at(11, 2).attr, 0x1F);
  // 600 dashes fill seven rows of 80, rows 3 to 9, and leave 40 for row 10.
  EXPECT_EQ(s.row_text(3), std::string(80, '-'));
  EXPECT_EQ(s.row_text(10), std::string(40, '-'));
}

TEST(ConsoleTest, EveryReadShowsTheScreenFirst) {
  ScriptedTerminal term("12");
  Console con(term, clock_);
  con.cputs("first");
  con.getch();
  EXPECT_EQ(term.screen().row_text(1), "first");
  con.cputs(" second");
  // Asking for a key counts as a read here: it brings " second" to the screen although nothing is
  // taken.
  EXPECT_TRUE(con.kbhit());
  EXPECT_EQ(term.screen().row_text(1), "first second");
}

TEST(ConsoleTest, KbhitWaitsAndKeepsTheKey) {
  ScriptedTerminal term;
  term.add_pause();
  term.add_keys("\x1b[5~");
  Console con(term, clock_);
  // The scripted pause uses up this wait; the next one finds Page Up, and asking again does not
  // consume it.
  EXPECT_FALSE(con.kbhit(1000));
  EXPECT_TRUE(con.kbhit(1000));
  EXPECT_TRUE(con.kbhit(0));
  EXPECT_EQ(con.getch(), 0);
  EXPECT_TRUE(con.kbhit(0));  // the scan code still waits
  EXPECT_EQ(con.getche(), 73);
  // Neither half of an extended key is echoed, even when getche reads the scan code.
  EXPECT_EQ(term.transcript(), "");
}

TEST(ConsoleTest, BeepCursorSuspendAndClearReachTheTerminal) {
  ScriptedTerminal term;
  Console con(term, clock_);
  con.cputs("\aFile creation failure!");
  con.out("\a");
  con.beep();
  con.cursor_shape(0x20, 0);
  con.cursor_shape(6, 7);
  con.clrscr();
  con.suspend();
  con.resume();
  // One bell from each output kind and one from beep; the bell bytes do not appear in the
  // transcript.
  EXPECT_EQ(term.beeps(), 3);
  EXPECT_EQ(term.cursor_shapes(), (std::vector<std::pair<int, int>>{{0x20, 0}, {6, 7}}));
  EXPECT_EQ(term.clears(), 1);
  EXPECT_EQ(term.suspends(), 1);
  EXPECT_EQ(term.resumes(), 1);
  EXPECT_EQ(term.presents(), 2);  // before handing over, and after taking back
  EXPECT_EQ(term.transcript(), "File creation failure!");
}

}  // namespace
}  // namespace dz
