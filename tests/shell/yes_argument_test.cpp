#include "shell/yes_argument.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/posix_file_system.hpp"
#include "support/area_files_snapshot.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::AreaFilesSnapshot;
using test::StationFixture;

TEST(YesArgument, WholeArgumentOnlyAndNeverWithAJobSwitch) {
  const std::string refused = " needs answers at the keyboard.\n";
  struct Case {
    std::vector<std::string> args;
    bool given;
    std::vector<std::string> rest;
    std::string refusal;
  } cases[] = {
      {{}, false, {}, ""},
      {{"--yes"}, true, {}, ""},
      {{"--yes", "--yes"}, true, {}, ""},
      {{"--yes", "station"}, true, {"station"}, ""},
      {{"--YES"}, false, {"--YES"}, ""},  // not the whole argument: the letter scan finds "s"
      {{"-yes"}, false, {"-yes"}, ""},
      {{"-s"}, false, {"-s"}, ""},
      {{"--yes", "-x"}, true, {"-x"}, "--yes runs the orphan scan alone; -x" + refused},
      {{"-x", "--yes"}, true, {"-x"}, "--yes runs the orphan scan alone; -x" + refused},
      {{"/P", "--yes"}, true, {"/P"}, "--yes runs the orphan scan alone; /P" + refused},
      {{"--yes", "-?"}, true, {"-?"}, "--yes runs the orphan scan alone; -?" + refused},
      // Only the first argument can be a switch, with or without --yes.
      {{"--yes", "station", "-x"}, true, {"station", "-x"}, ""},
  };
  for (const Case& c : cases) {
    const YesArgument yes = take_yes_argument(c.args);
    const std::string shown = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(yes.given, c.given) << shown;
    EXPECT_EQ(asks_for_yes(c.args), c.given) << shown;
    EXPECT_EQ(yes.rest, c.rest) << shown;
    EXPECT_EQ(yes.refusal, c.refusal) << shown;
  }
}

class Unattended : public ::testing::Test {
 protected:
  StationFixture st;
  AreaFilesSnapshot before{st};
};

// With no key to read, the run does what the keys Y and Y do at the keyboard,
// and shows the same, but for the case of the answers.
TEST_F(Unattended, AnswersBothQuestionsYWithoutReadingAKey) {
  st.bad_base({"FIDONEWS.TEST", "UNIX", "FIDONEWS"});
  StationFixture keyboard;
  keyboard.bad_base({"FIDONEWS.TEST", "UNIX", "FIDONEWS"});
  ASSERT_EQ(keyboard.run("YY"), 1);

  EXPECT_EQ(st.run("", {"--yes"}), 1);
  EXPECT_EQ(st.transcript(), keyboard.transcript());
  EXPECT_NE(st.transcript().find("y/n Y\n"), std::string::npos);
  EXPECT_EQ(st.read("Squish.Cfg"), keyboard.read("Squish.Cfg"));
  EXPECT_EQ(st.read("Msged.Cfg"), keyboard.read("Msged.Cfg"));
  EXPECT_EQ(st.read("MAIL.BAT"), keyboard.read("MAIL.BAT"));
  EXPECT_NE(st.read("Squish.Cfg").find("EchoArea  UNIX "), std::string::npos);

  // Keys waiting on the input are never read: the answers stay Y.
  StationFixture typed;
  typed.bad_base({"UNIX"});
  EXPECT_EQ(typed.run("nn", {"--yes"}), 1);
  EXPECT_NE(typed.read("Squish.Cfg").find("EchoArea  UNIX "), std::string::npos);
}

// Code 1 only when Squish.Cfg now holds the new areas; every other end is 0.
TEST_F(Unattended, ExitCodeZeroWheneverNoTossIsDue) {
  st.bad_base({});
  EXPECT_EQ(st.run("", {"--yes"}), 0);
  EXPECT_NE(st.transcript().find("NOTHING TO DO!"), std::string::npos);

  st.bad_base({"FIDONEWS"});  // configured already
  EXPECT_EQ(st.run("", {"--yes"}), 0);
  before.expect_unchanged();

  st.bad_base({"UNIX"});
  const std::string cr_only = "EchoArea  FIDONEWS  C:\\MAIL\\Msg\\FIDONEWS  -$m200\r";
  st.write("Squish.Cfg", cr_only);
  EXPECT_EQ(st.run("", {"--yes"}), 0);
  EXPECT_EQ(st.read("Squish.Cfg"), cr_only);
  EXPECT_EQ(st.read("Msged.Cfg"), before.msged);
  EXPECT_EQ(st.transcript().find("TOSS?"), std::string::npos);
}

TEST_F(Unattended, AnotherRunHoldingTheStationChangesNothing) {
  st.bad_base({"UNIX"});
  PosixFileSystem fs;
  std::unique_ptr<DirLock> other;
  std::string error;
  ASSERT_EQ(fs.lock_dir(st.dir(), &other, &error), LockResult::kLocked);
  EXPECT_EQ(st.run("", {"--yes"}), 0);
  EXPECT_NE(st.transcript().find("being updated by another run of DEZAZIV"), std::string::npos);
  before.expect_unchanged();
}

// A job that needs answers is refused in either order, before Zut.Cfg is read.
TEST_F(Unattended, JobSwitchesAreRefusedWithOneLine) {
  std::remove((st.dir() + "/Zut.Cfg").c_str());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--yes", "-x"}, std::vector<std::string>{"-x", "--yes"}}) {
    EXPECT_EQ(st.run("1\ryy", args), 0);
    EXPECT_EQ(st.transcript(),
              "--yes runs the orphan scan alone; -x needs answers at the keyboard.\n");
    before.expect_unchanged();
  }
}

}  // namespace
}  // namespace dz
