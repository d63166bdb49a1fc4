/*
 * Compares the exact bytes that ScreenRenderer sends to a terminal with what a Screen of character
 * cells holds. Until take_screen() is called, text() passes plain text through and render() draws
 * no cells; from then on text() sends nothing and render() sends only what differs from the last
 * frame. The renderer remembers that frame, the cursor and the colours, so most tests first draw
 * once and look only at what the next call adds.
 */
#include "platform/screen_renderer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dz {
namespace {

// Resets the colours, moves the cursor home and erases the screen, in that order, so that the
// erased cells do not take on a colour left from before.
constexpr std::string_view kClear = "\x1b[0m\x1b[H\x1b[2J";

class ScreenRendererTest : public ::testing::Test {
 protected:
  std::string render() {
    std::string out;
    renderer.render(screen, out);
    return out;
  }
  // Takes the screen as the first clear-screen does and draws it once.
  void take() {
    screen.clrscr();
    renderer.take_screen();
    render();
  }

  ScreenRenderer renderer{true};
  Screen screen;
};

TEST_F(ScreenRendererTest, PlainTextUntilTheFirstClearScreen) {
  std::string out;
  renderer.text("Zut.Cfg open failed!\n\r", out);
  renderer.text("\xc4\xc4", out);
  // The DOS order "\n\r" comes out as "\r\n", and byte 0xC4, a horizontal line in the PC character
  // set, as its three bytes of UTF-8.
  EXPECT_EQ(out, "Zut.Cfg open failed!\r\n\xE2\x94\x80\xE2\x94\x80");
  screen.sput("Zut.Cfg open failed!\n\r\xc4\xc4");
  EXPECT_EQ(render(), "");  // no positions, no colours, no clearing

  screen.clrscr();
  renderer.take_screen();
  out.clear();
  renderer.text("now drawn as cells", out);
  EXPECT_EQ(out, "");
  std::string frame = render();
  EXPECT_EQ(frame.substr(0, kClear.size()), kClear);
  EXPECT_EQ(frame.find("\x1b[2J", kClear.size()), std::string::npos);  // cleared once
  EXPECT_NE(frame.find("\x1b[25;1H"), std::string::npos);              // every row drawn
}

TEST_F(ScreenRendererTest, NothingChangedSendsNothing) {
  EXPECT_EQ(render(), "");
  take();
  EXPECT_EQ(render(), "");
  screen.gotoxy(3, 3);
  screen.cput("x");
  EXPECT_NE(render(), "");
  // The render before it has updated the remembered frame, so the same cell is not sent twice.
  EXPECT_EQ(render(), "");
}

TEST_F(ScreenRendererTest, DiffMovesAndColoursOnlyWhereNeeded) {
  take();
  screen.gotoxy(10, 5);
  // The low half of 0x1E, 14, is bright yellow, sent as 93; the high half, 1, is a blue
  // background, sent as 44. gotoxy takes the column first and the escape sequence the row, so (10,
  // 5) becomes 5;10.
  screen.textattr(0x1E);
  screen.cput("AB");
  screen.gotoxy(14, 5);
  screen.cput("C");
  // B and C differ in nothing but their place: one SGR, a move only over the gap.
  EXPECT_EQ(render(), "\x1b[5;10H\x1b[0;93;44mAB\x1b[5;14HC");
  screen.gotoxy(1, 1);
  EXPECT_EQ(render(), "\x1b[1;1H");  // just the cursor
}

TEST_F(ScreenRendererTest, PcColoursBecomeAnsiColours) {
  struct Case {
    int attr;
    std::string sgr;
  };
  // PC colours count blue as 1 and red as 4, ANSI the other way round, so 1 becomes 34 and 4
  // becomes 31. Bit 3 makes the text bright, from 90 up, and bit 7 makes it blink, code 5. 0xCE is
  // thus blinking, background 4 as 41 and text 14 as 93.
  const Case cases[] = {
      {0x07, ""},  // what the cleared screen is drawn in already
      {0x01, "\x1b[0;34;40m"},
      {0x04, "\x1b[0;31;40m"},
      {0x03, "\x1b[0;36;40m"},
      {0x06, "\x1b[0;33;40m"},
      {0x02, "\x1b[0;32;40m"},
      {0x05, "\x1b[0;35;40m"},
      {0x08, "\x1b[0;90;40m"},
      {0x09, "\x1b[0;94;40m"},
      {0x0C, "\x1b[0;91;40m"},
      {0x0F, "\x1b[0;97;40m"},
      {0x17, "\x1b[0;37;44m"},
      {0x47, "\x1b[0;37;41m"},
      {0x30, "\x1b[0;30;46m"},
      {0x60, "\x1b[0;30;43m"},
      {0x8F, "\x1b[0;5;97;40m"},
      {0xCE, "\x1b[0;5;93;41m"},
  };
  for (const Case& c : cases) {
    ScreenRenderer r{true};
    Screen s;
    std::string out;
    s.clrscr();
    r.take_screen();
    r.render(s, out);
    s.gotoxy(1, 1);
    s.textattr(c.attr);
    s.cput("x");
    out.clear();
    r.render(s, out);
    EXPECT_EQ(out, c.sgr + "x") << std::hex << c.attr;
  }
}

TEST_F(ScreenRendererTest, GlyphsAsRawBytesWithoutUtf8) {
  ScreenRenderer raw{false};
  std::string out;
  raw.text("\xc4\x04", out);
  // Byte 0x04 is a picture on a PC but a control code to a terminal, so a plain character takes
  // its place even where raw bytes are sent. In the same way 0x1b, an arrow, must become "<"
  // below, or it would begin an escape sequence.
  EXPECT_EQ(out, "\xc4*");
  screen.clrscr();
  raw.take_screen();
  raw.render(screen, out);
  screen.cput("\xc4\x1b");
  out.clear();
  raw.render(screen, out);
  EXPECT_EQ(out, "\xc4<");
}

TEST_F(ScreenRendererTest, ASmallTerminalShowsWhatFits) {
  renderer.set_size(40, 10);
  take();
  screen.gotoxy(50, 5);
  screen.cput("hidden");
  screen.gotoxy(5, 20);
  screen.cput("hidden");
  screen.gotoxy(1, 1);
  // Column 50 and row 20 lie outside the 40 columns and 10 rows, so those cells are left out, and
  // the cursor is back where the first drawing put it.
  EXPECT_EQ(render(), "");
  screen.gotoxy(5, 5);
  screen.cput("seen");
  screen.gotoxy(80, 25);
  EXPECT_EQ(render(), "\x1b[5;5Hseen\x1b[10;40H");  // the cursor kept on the terminal
}

TEST_F(ScreenRendererTest, AFullRedrawClearsAndDrawsEverything) {
  take();
  renderer.cursor_shape(0x20, 0);
  render();
  renderer.invalidate();
  std::string frame = render();
  EXPECT_EQ(frame.substr(0, kClear.size()), kClear);
  // Row 13 is blank, yet it is drawn: after invalidate() nothing is assumed about what the
  // terminal shows.
  EXPECT_NE(frame.find("\x1b[13;1H"), std::string::npos);
  EXPECT_NE(frame.find("\x1b[?25l"), std::string::npos);  // the hidden cursor stays hidden
}

TEST_F(ScreenRendererTest, CursorShapes) {
  renderer.cursor_shape(0x20, 0);
  EXPECT_EQ(render(), "\x1b[?25l");
  renderer.cursor_shape(6, 7);
  EXPECT_EQ(render(), "\x1b[?25h\x1b[3 q");
  renderer.cursor_shape(12, 13);
  EXPECT_EQ(render(), "");
  renderer.cursor_shape(0, 13);
  EXPECT_EQ(render(), "\x1b[1 q");
  std::string out;
  renderer.finish(screen, out);
  // The closing "0 q" returns the cursor to the terminal's default shape, needed because shapes
  // were sent before. Where it was only hidden, as in the next test, it is left out.
  EXPECT_EQ(out, "\x1b[0m\x1b[?25h\x1b[0 q");
}

TEST_F(ScreenRendererTest, FinishLeavesTheCursorBelowTheLastUsedRow) {
  take();
  screen.gotoxy(1, 7);
  screen.cput("last words");
  screen.gotoxy(40, 2);
  renderer.cursor_shape(0x20, 0);
  std::string out;
  renderer.finish(screen, out);
  // Row 7 is the last one with text, though the cursor stands in row 2; leaving from there would
  // let the shell's prompt write over the text.
  const std::string tail = "\x1b[7;1H\r\n\x1b[0m\x1b[?25h";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  EXPECT_NE(out.find("words"), std::string::npos);  // drawn before leaving
}

TEST_F(ScreenRendererTest, FinishEndsAnOpenPlainLine) {
  std::string out;
  renderer.text("no line end", out);
  out.clear();
  renderer.finish(screen, out);
  // The plain text stopped in the middle of a line, so a line end comes first. With nothing
  // printed, as in CursorShapes, none is sent.
  EXPECT_EQ(out, "\r\n\x1b[0m\x1b[?25h");
}

TEST_F(ScreenRendererTest, SuspendHandsOverPlainAndRedrawsAfter) {
  take();
  renderer.cursor_shape(0x20, 0);
  render();
  std::string out;
  renderer.suspend(out);
  EXPECT_EQ(out, "\x1b[0m\x1b[?25h");
  // The other program may have written anywhere, so the next frame is a full one, and it hides the
  // cursor again that suspend() had made visible.
  std::string frame = render();
  EXPECT_EQ(frame.substr(0, kClear.size()), kClear);
  EXPECT_NE(frame.find("\x1b[?25l"), std::string::npos);
}

}  // namespace
}  // namespace dz
