// The mail loop of examples/station/mail.sh, run as a timer or the mailer's
// hook would run it: no terminal, nothing on standard input. A stand-in
// tosser records each call with the number of areas Squish.Cfg defines at
// that moment and ends with the code TOSS_CODE names (default 4, echomail
// tossed), so the test sees the first toss, the areas dezaziv --yes added
// (in Squish.Cfg and in the station's change log), the second toss it asked
// for, and the loop's own exit code.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/scratch_station.hpp"
#include "support/temp_dir.hpp"

namespace dz::e2e {
namespace {

namespace fs = std::filesystem;

// Takes the place of the tosser on PATH, under the tosser's command name.
const char* const kStandInTosser =
    "#!/bin/sh\n"
    "echo \"$(grep -ci '^[[:space:]]*EchoArea' Squish.Cfg) $*\" >> \"$(dirname \"$0\")/calls\"\n"
    "exit ${TOSS_CODE:-4}\n";

struct LoopRun {
  int code = -1;
  std::string output;
};

// Runs the batch in the station directory with only the environment given,
// standard input from /dev/null and the output into a file.
LoopRun run_mail_sh(const std::string& cwd, const std::vector<std::string>& env,
                    const std::string& out_path) {
  const std::string script = std::string(DZ_SOURCE_DIR) + "/examples/station/mail.sh";
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    char* const argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>(script.c_str()), nullptr};
    execve("/bin/sh", argv, envp.data());
    _exit(127);
  }
  LoopRun r;
  int st = 0;
  if (pid > 0 && waitpid(pid, &st, 0) == pid && WIFEXITED(st)) r.code = WEXITSTATUS(st);
  std::ifstream in(out_path);
  std::ostringstream s;
  s << in.rdbuf();
  r.output = s.str();
  return r;
}

std::vector<std::string> lines_of(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

int leading_number(const std::string& line) {
  return std::stoi(line.substr(0, line.find(' ')));
}

class MailLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_symlink(DZ_BINARY, bin.file("dezaziv"));
    bin.write("squish", kStandInTosser);
    fs::permissions(bin.file("squish"), fs::perms::owner_all);
  }
  LoopRun run(const std::string& toss_code = "4") {
    std::vector<std::string> env = {"PATH=" + bin.path() + ":/usr/bin:/bin", "LC_ALL=C",
                                    "TOSS_CODE=" + toss_code};
    for (const auto& [name, value] : station.env()) env.push_back(name + "=" + value);
    return run_mail_sh(station.dir(), env, bin.file("output"));
  }
  std::vector<std::string> calls() const { return lines_of(bin.file("calls")); }

  ScratchStation station;
  test::TempDir bin;
};

// A toss that moved echomail ends with 4, and the loop still ends with 0;
// dezaziv --yes says only what it changed.
TEST_F(MailLoop, AddsTheNewAreasAndTossesAgain) {
  const LoopRun r = run();
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Area UNIX added: base UNIX, limit -$m200\n"), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("Update your ZUT configuration system?"), std::string::npos) << r.output;
  const std::vector<std::string> tosses = calls();
  ASSERT_EQ(tosses.size(), 2u) << r.output;
  // The sample's bad-message base holds five new areas.
  EXPECT_EQ(leading_number(tosses[1]), leading_number(tosses[0]) + 5) << tosses[0] << "\n"
                                                                      << tosses[1];
  const std::string squish = station.read("Squish.Cfg");
  const std::string log = station.read("dezaziv.log");
  for (const char* tag : {"FIDONEWS.TEST", "FIDOTALK.TEST", "UNIX", "HAM_RADIO", "linux.general"}) {
    EXPECT_NE(squish.find(std::string("EchoArea  ") + tag + " "), std::string::npos) << tag;
    EXPECT_NE(log.find(std::string(" DZZV Area ") + tag + " added: base "), std::string::npos)
        << log;
  }
}

TEST_F(MailLoop, AHostFormStationGetsHostPathsAndKeepsItsLfLines) {
  station.host_form();
  const LoopRun r = run();
  EXPECT_EQ(r.code, 0) << r.output;
  const std::vector<std::string> tosses = calls();
  ASSERT_EQ(tosses.size(), 2u) << r.output;
  EXPECT_EQ(leading_number(tosses[1]), leading_number(tosses[0]) + 5);
  const std::string msg = station.dir() + "/Msg/";
  for (const char* file : {"Squish.Cfg", "Msged.Cfg", "MAIL.BAT"}) {
    const std::string text = station.read(file);
    EXPECT_NE(text.find(msg + "UNIX "), std::string::npos) << file << "\n" << text;
    EXPECT_NE(text.find(msg + "HAM_ADIO"), std::string::npos) << file << "\n" << text;
    EXPECT_EQ(text.find('\r'), std::string::npos) << file;
  }
  EXPECT_NE(station.read("Squish.Cfg").find("EchoArea  linux.general  " + msg + "linueral"),
            std::string::npos)
      << station.read("Squish.Cfg");
}

TEST_F(MailLoop, NoSecondTossWhenNothingIsNew) {
  std::ofstream(station.dir() + "/Msg/Bad.Sqd", std::ios::trunc).close();
  for (const char* tossed : {"0", "3", "4"}) {
    fs::remove(bin.file("calls"));
    const LoopRun r = run(tossed);
    EXPECT_EQ(r.code, 0) << tossed << ": " << r.output;
    EXPECT_EQ(r.output, "") << "nothing to say";
    EXPECT_EQ(calls().size(), 1u) << r.output;
  }
}

TEST_F(MailLoop, AFailureEndsTheLoopWithItsCode) {
  const std::string squish = station.read("Squish.Cfg");
  const LoopRun tosser = run("1");
  EXPECT_EQ(tosser.code, 1) << tosser.output;
  EXPECT_NE(tosser.output.find("mail.sh: squish ended with exit code 1"), std::string::npos)
      << tosser.output;
  EXPECT_EQ(station.read("Squish.Cfg"), squish) << "no scan after a failed toss";

  fs::remove(station.dir() + "/Zut.Cfg");
  fs::remove(bin.file("calls"));
  const LoopRun scan = run();
  EXPECT_EQ(scan.code, 2) << scan.output;
  EXPECT_NE(scan.output.find("dezaziv: Zut.Cfg open failed\n"), std::string::npos) << scan.output;
  EXPECT_EQ(calls().size(), 1u) << "no second toss";
}

}  // namespace
}  // namespace dz::e2e
