// A real file-size limit (ulimit -f) cuts the update short at MAIL.BAT, the
// sample station's largest file: the record stays, and the next run without
// the limit completes MAIL.BAT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/dezaziv_run.hpp"
#include "e2e/scratch_station.hpp"

namespace dz::e2e {
namespace {

// Runs the program in the station with the keys on standard input (a
// transcript run), under bash's `ulimit -f limit` (1024-byte blocks) when a
// limit is given.
int run_piped(const ScratchStation& st, const std::string& keys, const std::string& limit) {
  std::string cmd = "cd '" + st.dir() + "' && ";
  for (const auto& [name, value] : st.env()) cmd += name + "='" + value + "' ";
  cmd += "bash -c '" + (limit.empty() ? std::string() : "ulimit -f " + limit + "; ") + "printf " +
         keys + " | \"$0\" > transcript.txt' '" + DZ_BINARY + "'";
  return std::system(cmd.c_str());
}

TEST(FileSizeLimit, MailBatCutShortIsCompletedByTheNextRun) {
  ScratchStation st;
  const std::string mail = st.read("MAIL.BAT");
  ASSERT_GT(mail.size(), 2048u);  // over the limit; Squish.Cfg and Msged.Cfg are under it
  ASSERT_EQ(run_piped(st, "yn", "2"), 0);
  const std::string first = st.read("transcript.txt");
  EXPECT_NE(first.find("Mail.Bat is unchanged: "), std::string::npos) << first;
  EXPECT_NE(first.find("DEZAZIV.JNL is kept: the next run completes the update."),
            std::string::npos)
      << first;
  EXPECT_EQ(st.read("MAIL.BAT"), mail);
  EXPECT_NE(st.read("Squish.Cfg").find("C:\\MAIL\\Msg\\UNIX "), std::string::npos);

  ASSERT_EQ(run_piped(st, "yn", ""), 0);
  const std::string second = st.read("transcript.txt");
  EXPECT_NE(second.find("was cut short; completing it:"), std::string::npos) << second;
  EXPECT_NE(st.read("MAIL.BAT").find("SQPack  C:\\MAIL\\Msg\\UNIX\r\n"), std::string::npos);
  EXPECT_TRUE(st.read("DEZAZIV.JNL").empty());
}

}  // namespace
}  // namespace dz::e2e
