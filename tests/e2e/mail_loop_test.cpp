// The mail loop of examples/station/mail.sh, run as a timer or the mailer's
// hook would run it: no terminal, nothing on standard input. A stand-in
// tosser records each call with the number of areas Squish.Cfg defines at
// that moment, so the test sees the first toss, the areas dezaziv --yes added
// (in Squish.Cfg and in the station's change log) and the second toss it
// asked for.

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
    "echo \"$(grep -ci '^[[:space:]]*EchoArea' Squish.Cfg) $*\" >> \"$(dirname \"$0\")/calls\"\n";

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
  LoopRun run() {
    std::vector<std::string> env = {"PATH=" + bin.path() + ":/usr/bin:/bin", "LC_ALL=C"};
    for (const auto& [name, value] : station.env()) env.push_back(name + "=" + value);
    return run_mail_sh(station.dir(), env, bin.file("output"));
  }
  std::vector<std::string> calls() const { return lines_of(bin.file("calls")); }

  ScratchStation station;
  test::TempDir bin;
};

TEST_F(MailLoop, AddsTheNewAreasAndTossesAgain) {
  const LoopRun r = run();
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Update your ZUT configuration system? y/n Y"), std::string::npos)
      << r.output;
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
  const LoopRun r = run();
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(calls().size(), 1u) << r.output;
}

}  // namespace
}  // namespace dz::e2e
