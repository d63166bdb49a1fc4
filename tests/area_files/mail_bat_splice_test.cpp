/*
 * Checks how a rebuilt maintenance block is put into the text of MAIL.BAT. mail_bat_with looks for
 * a :sqp line, then for a :dos line below it, and swaps what lies from the one up to the other for
 * the block and one empty line. When a label is missing it hands the text back unchanged, and the
 * outcome tells which one.
 */
#include "area_files/mail_bat_splice.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

constexpr std::string_view kBlock = ":sqp\r\ncls\r\nSQPack  C:\\MAIL\\Msg\\FIDO\r\ngoto sqmnt\r\n";

// The three old empty lines shrink to one, so repeated rebuilds do not pile them up. Outside the
// section the stray CR, the lone LF and the missing last line end come through as they were.
TEST(MailBatWith, BlockReplacesTheSectionWithOneEmptyLineBeforeDos) {
  const std::string before =
      "@echo off\r\n"
      "rem odd \rbytes \xb3 kept\r\n"
      ":SQPX\r\n";
  const std::string from_dos =
      ":dos\r\n"
      "echo back to DOS\r\n"
      ":sqmnt\r\n"
      "DAZUV\n"
      "no final line end";
  const std::string old_text = before +
                               ":sqp\r\n"
                               "cls\r\n"
                               "SQPack  C:\\MAIL\\Msg\\OLD\r\n"
                               "\r\n"
                               "\r\n"
                               "\r\n" +
                               from_dos;
  const Splice s = mail_bat_with(old_text, kBlock);
  EXPECT_EQ(s.outcome, Splice::kDone);
  EXPECT_EQ(s.text, before + std::string(kBlock) + "\r\n" + from_dos);
}

// The :dos label need only start its line, so :DOSSHELL ends the section, while :sqp has to match
// whole.
TEST(MailBatWith, LabelsInAnyCase) {
  const std::string old_text =
      "echo start\n"
      ":SQP\n"
      "old\n"
      ":DOSSHELL\n"
      "rest\n";
  const Splice s = mail_bat_with(old_text, ":sqp\nnew\n");
  EXPECT_EQ(s.outcome, Splice::kDone);
  EXPECT_EQ(s.text, "echo start\n:sqp\nnew\n\n:DOSSHELL\nrest\n");
}

TEST(MailBatWith, DosDirectlyBehindSqpAndTailAfterCtrlZ) {
  const Splice s = mail_bat_with(":sqp\n:dos\nrest\x1a\x1atail", "B\n");
  EXPECT_EQ(s.outcome, Splice::kDone);
  EXPECT_EQ(s.text, "B\n\n:dos\nrest\x1a\x1atail");
}

// In the last text the label stands behind a Ctrl-Z, where the text has already ended.
TEST(MailBatWith, SqpMustBeTheWholeLine) {
  for (std::string_view text : {"a\n:sqp \n:dos\n", "a\n:sqp ; pack\n:dos\n", "a\n :sqp\n:dos\n",
                                "a\n:sq\n:dos\n", "", "a\n\x1a:sqp\n:dos\n"}) {
    const Splice s = mail_bat_with(text, kBlock);
    EXPECT_EQ(s.outcome, Splice::kNoSqp) << text;
    EXPECT_EQ(s.text, text);
  }
}

TEST(MailBatWith, NoDosBelowSqpLeavesTheTextAlone) {
  for (std::string_view text : {"a\n:dos\n:sqp\nb\nc\n", "a\n:sqp\nb\n:do\n", "a\n:sqp"}) {
    const Splice s = mail_bat_with(text, kBlock);
    EXPECT_EQ(s.outcome, Splice::kNoDos) << text;
    EXPECT_EQ(s.text, text);
  }
}

// The second :sqp lies behind :dos1, outside the replaced part, so it stays.
TEST(MailBatWith, FirstSqpAndFirstDosBelowItCount) {
  const Splice s = mail_bat_with("x\n:sqp\na\n:dos1\nb\n:sqp\n:dos2\n", "N\n");
  EXPECT_EQ(s.outcome, Splice::kDone);
  EXPECT_EQ(s.text, "x\nN\n\n:dos1\nb\n:sqp\n:dos2\n");
}

}  // namespace
}  // namespace dz
