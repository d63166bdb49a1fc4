// The area removal job on a real terminal: the number prompt with its echo
// and Backspace editing, the questions with the cursor behind them, keys typed
// ahead of the confirmation dropped, and what the run does to the station.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/dezaziv_run.hpp"
#include "e2e/pty_session.hpp"
#include "e2e/scratch_station.hpp"

namespace dz::e2e {
namespace {

// The cursor stands behind text, which ends its row.
testing::AssertionResult behind(PtySession& s, const std::string& text) {
  return s.wait_until(
      [&](const PtySession& p) {
        std::string row = p.row(p.cursor_row());
        while (row.size() < text.size() &&
               text.substr(row.size()).find_first_not_of(' ') == std::string::npos) {
          row += ' ';
        }
        return row == text && p.cursor_col() == static_cast<int>(text.size()) + 1;
      },
      "the cursor behind \"" + text + "\"");
}

TEST(AreaRemovalScreen, WholeDialog) {
  ScratchStation station;
  for (const char* name : {"FIDONEWS.SQD", "fidonews.sqi", "NET_DEV.SQD"}) {
    std::ofstream(station.dir() + "/Msg/" + name) << name;
  }
  const std::string squish = station.read("Squish.Cfg");
  PtySession s(dezaziv({"-x"}, station.dir(), station.env()));

  ASSERT_TRUE(behind(s, "#1 Area number to remove    - "));
  s.eventually([&] {
    EXPECT_TRUE(s.contains("IMPORTANT: Do not remove message area PERSONAL.")) << s.dump();
  });
  const int prompt_row = s.cursor_row();
  s.send("3");
  ASSERT_TRUE(behind(s, "#1 Area number to remove    - 3"));
  s.send(
      "\x7f"
      "1\r");
  ASSERT_TRUE(behind(s, "#2 Area number to remove    - "));
  s.eventually([&] {
    EXPECT_EQ(s.row(s.cursor_row() - 1), "#1 Area number to remove    - 1");
    EXPECT_EQ(s.cursor_row(), prompt_row + 1);
  });
  s.send("\r");

  const std::string data_question = "Do you want to remove all message data files as well? N/y ";
  ASSERT_TRUE(behind(s, data_question));
  s.eventually([&] {
    EXPECT_TRUE(s.contains("End of input - Total areas defined for deletion = 1")) << s.dump();
    EXPECT_TRUE(s.contains("* area 1 = C:\\MAIL\\Msg\\FIDONEWS")) << s.dump();
  });
  // The second key is typed ahead of the confirmation and must not answer it.
  s.send("yy");
  ASSERT_TRUE(behind(s, "Ok to proceed? y/n "));
  s.eventually([&] {
    EXPECT_TRUE(s.contains(data_question + "Y")) << s.dump();
    EXPECT_TRUE(s.contains("You have also chosen to delete all the associated message data files!"))
        << s.dump();
  });
  // A key that is no answer asks the question again. Had the key typed ahead
  // confirmed, this one would be taken by the next step instead.
  s.send("x");
  ASSERT_TRUE(s.wait_until(
      [](const PtySession& p) {
        int asked = 0;
        for (int r = 1; r <= p.rows(); ++r) asked += p.row(r).find("Ok to proceed? y/n") == 0;
        return asked == 2 || p.contains("Accessing");
      },
      "the question asked again, or the removal under way"));
  EXPECT_FALSE(s.contains("Accessing")) << "a key typed ahead confirmed\n" << s.dump();
  ASSERT_TRUE(behind(s, "Ok to proceed? y/n "));

  s.send("y");
  ASSERT_TRUE(behind(s, "Press ENTER to continue.. "));
  s.eventually([&] {
    for (const char* line :
         {"! deleting msg base data for C:\\MAIL\\Msg\\FIDONEWS.SQD",
          "! deleting msg base data for C:\\MAIL\\Msg\\FIDONEWS.SQI",
          "Accessing Squish.Cfg .. Standby..", "Accessing Msged.Cfg  .. Standby..",
          "Accessing Mail.Bat   .. Standby.."}) {
      EXPECT_TRUE(s.contains(line)) << line << "\n" << s.dump();
    }
  });
  s.send("\r");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());

  EXPECT_EQ(station.read("squish.bak"), squish);
  EXPECT_EQ(station.read("Squish.Cfg").find("FIDONEWS"), std::string::npos);
  EXPECT_NE(station.read("Squish.Cfg").find("NET_DEV"), std::string::npos);
  for (const char* name : {"Msged.Cfg", "MAIL.BAT"}) {
    EXPECT_EQ(station.read(name).find("Msg\\FIDONEWS"), std::string::npos) << name;
  }
  EXPECT_EQ(station.read("Msg/FIDONEWS.SQD"), "");
  EXPECT_EQ(station.read("Msg/fidonews.sqi"), "");
  EXPECT_EQ(station.read("Msg/NET_DEV.SQD"), "NET_DEV.SQD");
}

}  // namespace
}  // namespace dz::e2e
