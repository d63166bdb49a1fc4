// What the program does with the terminal it finds: a terminal that cannot
// take escape sequences (TERM=dumb, an empty TERM or none) gets the plain
// transcript, and keys typed ahead of a question that changes station files
// are dropped before it is asked.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "e2e/dezaziv_run.hpp"
#include "e2e/pty_session.hpp"
#include "e2e/scratch_station.hpp"
#include "shell/dezaziv.hpp"

namespace dz::e2e {
namespace {

struct TermCase {
  const char* name;
  const char* setup;  // shell words that set TERM up
};

const TermCase kNoEscapeTerms[] = {
    {"dumb", "TERM=dumb; export TERM"},
    {"empty", "TERM=; export TERM"},
    {"unset", "unset TERM"},
};

TEST(DumbTerminal, GetsThePlainTranscript) {
  for (const TermCase& c : kNoEscapeTerms) {
    SCOPED_TRACE(c.name);
    ScratchStation station;
    const std::map<std::string, std::string> before = station.files();
    PtyOptions o = dezaziv({}, station.dir(), station.env());
    o.argv = {"/bin/sh", "-c", std::string("printf 'BEFORE\\n'; ") + c.setup + "; exec \"$0\"",
              DZ_BINARY};
    PtySession s(o);
    ASSERT_TRUE(s.wait_for_text("Update your ZUT configuration system? y/n"));
    // Never cleared, no colour: line after line below the shell's text.
    s.eventually([&] {
      EXPECT_EQ(s.row(1), "BEFORE") << s.dump();
      EXPECT_EQ(s.row(2), std::string("ZUT Orphan Message Scanner <v.") + kSampleVersion + "> " +
                              kBannerNotice)
          << s.dump();
      for (int r = 1; r <= s.rows(); ++r) {
        for (int col = 1; col <= s.cols(); ++col) {
          const Cell cell = s.cell(r, col);
          ASSERT_TRUE(cell.fg == -1 && cell.bg == -1 && !cell.blink)
              << "coloured cell at row " << r << ", column " << col << "\n"
              << s.dump();
        }
      }
    });
    // Keys are still single bytes, no Enter needed.
    s.send("n");
    ASSERT_TRUE(s.wait_for_text("properly transfered to an appropriate area.."));
    s.send("\r");
    EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
    EXPECT_EQ(station.files(), before);
  }
}

TEST(TypeAhead, KeysTypedBeforeTheRemovalQuestionDoNotAnswerIt) {
  ScratchStation station;
  const std::map<std::string, std::string> before = station.files();
  PtySession s(dezaziv({"-x"}, station.dir(), station.env()));
  ASSERT_TRUE(s.wait_for_text("#1 Area number to remove    -"));
  // One burst: area 1, the end of the list, "no" to the data files, and a
  // stray "y" that is waiting when the question comes.
  s.send("1\r\rny");
  ASSERT_TRUE(s.wait_for_text("Ok to proceed? y/n"));
  s.send("n");
  ASSERT_TRUE(s.wait_for_text("Aborting.. press ENTER to continue"));
  s.send("\r");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
  EXPECT_EQ(station.files(), before);
}

}  // namespace
}  // namespace dz::e2e
