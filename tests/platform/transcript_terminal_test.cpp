/*
 * Checks the terminal that turns screen output into a plain transcript. Text enters through
 * write_text, where CR and LF pairs in either order fold into one LF and backspace and bell
 * vanish, and leaves through a callback that appends to a string. A line end held back at the end
 * of a write comes out with present. The last test runs PlainTextWriter alone, with other
 * settings.
 */
#include "platform/transcript_terminal.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/plain_text.hpp"

namespace dz {
namespace {

// An input that is at its end from the start. It keeps the timeout it was given, which shows that
// the terminal passes the value on unchanged.
class NoInput : public ByteSource {
 public:
  int read_byte(int timeout_ms) override {
    last_timeout = timeout_ms;
    return Terminal::kEnd;
  }
  int last_timeout = 0;
};

struct FoldCase {
  std::string in;
  std::string out;
};

const FoldCase kFoldCases[] = {
    {"a\r\nb\n", "a\nb\n"},
    {"a\n\rb", "a\nb"},
    {"\n\r\n\rx", "\n\nx"},
    {"\r\n\r\n", "\n\n"},
    {"\n\n", "\n\n"},
    {"a\rb", "a\nb"},  // a lone CR after text ends the line
    {"\rb", "b"},      // and is dropped at the start of one
    {"\n\r\aAnswer? y\n\r", "\nAnswer? y\n"},
    {"x\by\a", "xy"},
    {std::string("\x04 \xc4\x7f", 4), "\xE2\x99\xA6 \xE2\x94\x80\xE2\x8C\x82"},
};

TEST(TranscriptTerminalTest, FoldsLineEndsWhateverTheWritesLookLike) {
  for (const FoldCase& c : kFoldCases) {
    NoInput input;
    std::string whole, bytewise;
    TranscriptTerminal t1([&](std::string_view s) { whole += s; }, input, true);
    TranscriptTerminal t2([&](std::string_view s) { bytewise += s; }, input, true);
    t1.write_text(c.in);
    // One byte per write splits each CR LF pair over two calls, so the folding state has to
    // survive from one write to the next.
    for (char ch : c.in) t2.write_text(std::string_view(&ch, 1));
    Screen screen;
    t1.present(screen);
    t2.present(screen);
    EXPECT_EQ(whole, c.out) << c.in;
    EXPECT_EQ(bytewise, c.out) << c.in;
  }
}

TEST(TranscriptTerminalTest, PresentShowsALineEndedByCr) {
  NoInput input;
  std::string out;
  TranscriptTerminal t([&](std::string_view s) { out += s; }, input, true);
  Screen screen;
  // The CR is held back because an LF may still follow and belong to it.
  t.write_text("Prompt\r");
  EXPECT_EQ(out, "Prompt");
  t.present(screen);
  EXPECT_EQ(out, "Prompt\n");
  t.write_text("\nnext\r");  // the LF belonged to the CR already shown
  t.write_text("\r");
  t.present(screen);
  EXPECT_EQ(out, "Prompt\nnext\n");
}

TEST(TranscriptTerminalTest, ScreenOperationsDrawNothing) {
  NoInput input;
  std::string out;
  TranscriptTerminal t([&](std::string_view s) { out += s; }, input, false);
  Screen screen;
  screen.cput("drawn only on the screen");
  t.screen_cleared();
  t.cursor_shape(0x20, 0);
  t.beep();
  t.present(screen);
  t.write_text("\xc4");  // no UTF-8 asked for: the raw byte
  EXPECT_EQ(out, "\xc4");
  EXPECT_EQ(t.read_byte(50), Terminal::kEnd);
  EXPECT_EQ(input.last_timeout, 50);
}

TEST(PlainTextWriterTest, TerminalLineEndsKeepBackspace) {
  PlainTextWriter w({true, "\r\n", true});
  std::string out;
  // LF CR becomes a single CR LF here, and the backspace is kept, unlike in the transcript. The
  // line counts as open because c follows the last line end.
  w.write("ab\b\n\rc", out);
  EXPECT_EQ(out, "ab\b\r\nc");
  EXPECT_TRUE(w.line_open());
  w.write("\n", out);
  EXPECT_FALSE(w.line_open());
}

}  // namespace
}  // namespace dz
