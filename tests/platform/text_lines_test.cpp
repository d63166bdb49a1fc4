/*
 * Checks how a text is cut into lines that each keep their own line end, and which line end a text
 * is taken to use. A parameterised table compares body and end pairs for short inputs. Two
 * separate tests cover a line of several megabytes and the rule that the pieces, joined again,
 * give back the input up to Ctrl-Z.
 */
#include "platform/text_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dz {
namespace {

struct SplitCase {
  std::string text;
  std::vector<std::pair<std::string, std::string>> lines;  // body, end
};

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, KeepsEachBodyAndItsEnd) {
  const SplitCase& c = GetParam();
  const std::vector<TextLine> got = split_lines(c.text);
  // This has to be an ASSERT: the loop indexes c.lines by the size of got, so surplus lines would
  // read past its end.
  ASSERT_EQ(got.size(), c.lines.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].body, c.lines[i].first) << "line " << i;
    EXPECT_EQ(got[i].end, c.lines[i].second) << "line " << i;
  }
}

// The literal "\x1a" is closed before "a" because a hex escape would take the a as a further
// digit. The last case passes the length 4, since otherwise the string would end at its NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitLinesTest,
    testing::Values(SplitCase{"", {}}, SplitCase{"a\nb\n", {{"a", "\n"}, {"b", "\n"}}},
                    SplitCase{"a\r\nb\r\n", {{"a", "\r\n"}, {"b", "\r\n"}}},
                    SplitCase{"a\r\nb\nc", {{"a", "\r\n"}, {"b", "\n"}, {"c", ""}}},
                    SplitCase{"\n\r\n", {{"", "\n"}, {"", "\r\n"}}},
                    // A CR not followed by LF belongs to the body.
                    SplitCase{"a\rb\rc\r", {{"a\rb\rc\r", ""}}},
                    SplitCase{"a\r\r\n", {{"a\r", "\r\n"}}},
                    // Ctrl-Z ends the text, also inside a line and before a line end.
                    SplitCase{"a\r\nb\x1a\r\nc\r\n", {{"a", "\r\n"}, {"b", ""}}},
                    SplitCase{"\x1a"
                              "a\n",
                              {}},
                    SplitCase{std::string("a\0b\n", 4), {{std::string("a\0b", 3), "\n"}}}));

TEST(SplitLinesWholeTest, NeverSplitsALongLine) {
  const std::string body(3 * 1024 * 1024, 'x');
  const std::string text = body + "\r\nend";
  const std::vector<TextLine> got = split_lines(text);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].body.size(), body.size());
  EXPECT_EQ(got[0].end, "\r\n");
  EXPECT_EQ(got[1].body, "end");
}

TEST(SplitLinesWholeTest, BodiesAndEndsRebuildTheTextUpToCtrlZ) {
  const std::string text = "one\r\ntwo\nthr\ree\r\n\nlast";
  std::string joined;
  const std::string file = text + "\x1a junk";
  for (const TextLine& l : split_lines(file)) {
    joined.append(l.body);
    joined.append(l.end);
  }
  EXPECT_EQ(joined, text);
}

// A text that is empty before its end or Ctrl-Z gives CR LF, while an unended first line gives LF.
// So "a\x1a\r\n" gives LF: Ctrl-Z cuts the text off before its CR LF.
TEST(LineEndOfTest, FollowsTheFirstLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "\r\n"},     {"\x1a", "\r\n"}, {"a\r\nb\n", "\r\n"}, {"a\nb\r\n", "\n"},
      {"single", "\n"}, {"a\rb\n", "\n"}, {"\r\n", "\r\n"},     {"a\x1a\r\n", "\n"},
  };
  for (const auto& [text, end] : cases)
    EXPECT_EQ(line_end_of(text), end) << testing::PrintToString(text);
}

}  // namespace
}  // namespace dz
