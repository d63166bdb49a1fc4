// The orphan scan on the sample station, on a real terminal: the scan result
// in its rows, the colours after the scan, the two questions, the exit codes
// and what the answers do to the station's files.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/dezaziv_run.hpp"
#include "e2e/pty_session.hpp"
#include "e2e/scratch_station.hpp"
#include "shell/dezaziv.hpp"

namespace dz::e2e {
namespace {

// The new areas of the sample's bad-message base in the order first met:
// Ham_Radio and " UNIX " repeat earlier tags, FIDONEWS and NET_DEV are
// configured already, GAMES&DEL%PATH% is not a plausible echo tag.
const std::vector<std::string> kNewAreas = {"FIDONEWS.TEST", "FIDOTALK.TEST", "UNIX", "HAM_RADIO",
                                            "linux.general"};
const std::string kUpdatePrompt = "Update your ZUT configuration system? y/n ";
const std::string kTossPrompt = "Proceed with message TOSS? y/n ";

// Every message of the sample base has an area line; the frames of killed
// ones are free and hold no message.
int sample_messages() {
  std::istringstream in(sample_file("bad_messages.txt"));
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#' && !line.ends_with("|killed")) ++n;
  }
  return n;
}

std::vector<std::vector<std::string>> fields_by_line(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> f;
    for (std::string w; words >> w;) f.push_back(w);
    out.push_back(f);
  }
  return out;
}

// Lines that begin with keyword and name the area in their field `field`
// (counted from 0; -1 for the last field).
int count_lines(const std::string& text, const std::string& keyword, int field,
                const std::string& tag) {
  int n = 0;
  for (const auto& f : fields_by_line(text)) {
    const int size = static_cast<int>(f.size());
    const int i = field < 0 ? size + field : field;
    if (i > 0 && i < size && f[0] == keyword && f[static_cast<std::size_t>(i)] == tag) ++n;
  }
  return n;
}

int count_first_word(const std::string& text, const std::string& keyword) {
  int n = 0;
  for (const auto& f : fields_by_line(text)) n += !f.empty() && f[0] == keyword;
  return n;
}

// The scan result above the update question.
void expect_rows_of_scan_result(const PtySession& s) {
  EXPECT_EQ(s.row(1),
            std::string("ZUT Orphan Message Scanner <v.") + kSampleVersion + "> " + kBannerNotice);
  int count_row = 0;
  for (int r = s.rows(); r >= 1; --r) {
    if (s.row(r).find("homeless messages found") != std::string::npos) count_row = r;
  }
  ASSERT_NE(count_row, 0) << s.dump();
  EXPECT_EQ(count_row, 3) << "one row between the banner and the count\n" << s.dump();
  EXPECT_FALSE(s.contains("Accessing")) << s.dump();
  EXPECT_EQ(s.row(count_row - 1), "");
  EXPECT_EQ(s.row(count_row),
            std::to_string(sample_messages()) + " homeless messages found in BAD.SQD");
  EXPECT_EQ(s.row(count_row + 1), "");
  for (std::size_t i = 0; i < kNewAreas.size(); ++i) {
    EXPECT_EQ(s.row(count_row + 2 + static_cast<int>(i)),
              "* NewArea " + std::to_string(i + 1) + " = " + kNewAreas[i]);
  }
  EXPECT_EQ(s.row(s.cursor_row() - 1), "");
  for (int r = 1; r <= s.rows(); ++r) {
    for (int c = 1; c <= s.cols(); ++c) {
      ASSERT_FALSE(s.cell(r, c).blink)
          << "blinking cell at row " << r << ", column " << c << " after the scan\n"
          << s.dump();
    }
  }
}

// Waits for the update question and checks the scan result above it.
void expect_scan_result(PtySession& s) {
  ASSERT_TRUE(s.wait_until(
      [](const PtySession& p) {
        return p.row(p.cursor_row()) + " " == kUpdatePrompt &&
               p.cursor_col() == static_cast<int>(kUpdatePrompt.size()) + 1;
      },
      "the cursor behind the update question"));
  s.eventually([&] { expect_rows_of_scan_result(s); });
}

// The key is echoed behind the question as console output, in colour 11.
void answer(PtySession& s, const char* key) {
  const int r = s.cursor_row();
  const int c = s.cursor_col();
  s.send(key);
  ASSERT_TRUE(s.wait_until([&](const PtySession& p) { return p.cell(r, c).text == key; },
                           std::string("the echo of ") + key));
  s.eventually([&] {
    EXPECT_EQ(s.cell(r, c).fg, pc_to_xterm(11)) << "echo of " << key << " not light cyan";
  });
}

TEST(OrphanScanScreen, UpdateAndTossEndWithCodeOne) {
  ScratchStation station;
  const std::map<std::string, std::string> before = station.files();
  PtySession s(dezaziv({}, station.dir(), station.env()));
  ASSERT_NO_FATAL_FAILURE(expect_scan_result(s));
  ASSERT_NO_FATAL_FAILURE(answer(s, "y"));

  ASSERT_TRUE(s.wait_for_text(kTossPrompt.substr(0, kTossPrompt.size() - 1)));
  s.eventually([&] {
    EXPECT_TRUE(s.contains("default Message Base limiter = -$m200")) << s.dump();
    // The three update notes end in one column whatever the length of the file name.
    int dash_col = 0;
    for (const char* file : {"Squish.Cfg", "Msged.Cfg", "Mail.Bat"}) {
      int found = 0;
      for (int r = 1; r <= s.rows(); ++r) {
        const std::string row = s.row(r);
        const std::string head = std::string("Adding Orphan areas to your ") + file;
        if (row.rfind(head, 0) != 0) continue;
        ++found;
        EXPECT_EQ(row.substr(row.find(" - ")), std::string(" - ") + file + " editing complete!");
        if (dash_col == 0) dash_col = static_cast<int>(row.find(" - "));
        EXPECT_EQ(static_cast<int>(row.find(" - ")), dash_col) << row;
      }
      EXPECT_EQ(found, 1) << file << "\n" << s.dump();
    }
  });
  // The screen is cleared before the echo is ever shown.
  s.send("y");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(1));
  EXPECT_EQ(s.last_used_row(), 0) << "the screen is cleared before the toss\n" << s.dump();
  EXPECT_TRUE(s.terminal_restored());

  const std::string squish = station.read("Squish.Cfg");
  const std::string msged = station.read("Msged.Cfg");
  for (const std::string& tag : kNewAreas) {
    EXPECT_EQ(count_lines(squish, "EchoArea", 1, tag), 1) << tag << " in Squish.Cfg:\n" << squish;
    EXPECT_EQ(count_lines(msged, "Squish", -1, tag), 1) << tag << " in Msged.Cfg:\n" << msged;
  }
  EXPECT_EQ(
      count_first_word(squish, "EchoArea"),
      count_first_word(before.at("Squish.Cfg"), "EchoArea") + static_cast<int>(kNewAreas.size()));
  EXPECT_EQ(count_first_word(station.read("MAIL.BAT"), "SQPack"),
            count_first_word(before.at("MAIL.BAT"), "SQPack") + static_cast<int>(kNewAreas.size()));
  EXPECT_EQ(station.read("squish.bak"), before.at("Squish.Cfg"));
  EXPECT_EQ(station.read("msged.bak"), before.at("Msged.Cfg"));
  EXPECT_EQ(station.read("mail.bak"), before.at("MAIL.BAT"));
  for (const char* name : {"Squish.Cfg", "Msged.Cfg", "MAIL.BAT"}) {
    EXPECT_EQ(station.read(name).find("GAMES"), std::string::npos) << "the refused tag in " << name;
  }
}

TEST(OrphanScanScreen, DecliningTheUpdateChangesNothing) {
  ScratchStation station;
  const std::map<std::string, std::string> before = station.files();
  PtySession s(dezaziv({}, station.dir(), station.env()));
  ASSERT_NO_FATAL_FAILURE(expect_scan_result(s));
  ASSERT_NO_FATAL_FAILURE(answer(s, "q"));
  ASSERT_TRUE(
      s.wait_until([](const PtySession& p) { return p.row(p.cursor_row()) + " " == kUpdatePrompt; },
                   "the update question asked again"));
  ASSERT_NO_FATAL_FAILURE(answer(s, "n"));
  ASSERT_TRUE(s.wait_for_text("properly transfered to an appropriate area.."));
  s.send("\r");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
  EXPECT_EQ(station.files(), before);
}

}  // namespace
}  // namespace dz::e2e
