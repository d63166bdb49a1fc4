/*
 * Checks the pure text functions behind the flow files: the extension per flavour key, the line
 * for a file to send or request, and how a line joins old text.
 */
#include "poll/flow_lines.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(FlowLines, ExtensionPerFlavourKey) {
  EXPECT_EQ(flow_extension('C'), ".clo");
  EXPECT_EQ(flow_extension('N'), ".flo");
  EXPECT_EQ(flow_extension('H'), ".hlo");
  EXPECT_EQ(flow_extension('D'), ".dlo");
  // Lower case is refused, so a caller has to fold the key first. The key is printed as a number
  // since ENTER, ESC and NUL would not show.
  for (char k : {'c', 'n', 'P', 'R', '\r', '\x1b', '\0'}) EXPECT_FALSE(flow_extension(k)) << int(k);
}

// The caller supplies the line end, CR LF or LF. Truncate and delete put a mark before the path;
// keep adds none.
TEST(FlowLines, SendLinePerAfterTransferAction) {
  EXPECT_EQ(send_line(AfterSend::kTruncate, "C:\\FILES\\A.ZIP", "\r\n"), "#C:\\FILES\\A.ZIP\r\n");
  EXPECT_EQ(send_line(AfterSend::kDelete, "C:\\FILES\\A.ZIP", "\r\n"), "^C:\\FILES\\A.ZIP\r\n");
  EXPECT_EQ(send_line(AfterSend::kKeep, "c:\\files\\a.zip", "\r\n"), "c:\\files\\a.zip\r\n");
  EXPECT_EQ(send_line(AfterSend::kDelete, "/srv/files/a.zip", "\n"), "^/srv/files/a.zip\n");
  EXPECT_EQ(request_line("FILES", "\r\n"), "FILES\r\n");
  EXPECT_EQ(request_line("FILES", "\n"), "FILES\n");
}

TEST(FlowLines, AppendedLineStartsOnALineOfItsOwn) {
  struct Case {
    const char* old_text;
    const char* line;
    const char* bytes;
  } cases[] = {
      {"", "X\r\n", "X\r\n"},
      {"~C:\\SENT.ZIP\r\n", "X\r\n", "X\r\n"},
      {"C:\\A.ZIP\n", "X\r\n", "X\r\n"},
      {"C:\\A.ZIP", "X\r\n", "\r\nX\r\n"},  // a last line without its end is not joined
      {"/srv/a.zip", "X\n", "\nX\n"},       // ended as the line is
  };
  for (const Case& c : cases) EXPECT_EQ(appended_line(c.old_text, c.line), c.bytes) << c.old_text;
}

}  // namespace
}  // namespace dz
