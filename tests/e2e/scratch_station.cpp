/*
 * Builds a throwaway mail station for one test: the constructor copies the sample configuration
 * and has a helper program turn the message list into Msg/Bad.Sqd. Tests hand env() to the program
 * they start, then compare read() or files() with what they held before. host_form() rewrites the
 * station in place and changes what env() returns, so it has to come first.
 */
#include "e2e/scratch_station.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_data.hpp"

namespace dz::e2e {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as "", the same as an empty one.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives the tool's exit code, 127 if exec failed, or -1 if fork or wait failed or a signal ended
// it. execv does not search PATH, so args[0] must be a path.
int run_tool(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  int st = 0;
  if (pid < 0 || waitpid(pid, &st, 0) != pid) return -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace

std::string sample_file(std::string_view name) {
  return read_file(fs::path(DZ_SOURCE_DIR) / "examples/station" / name);
}

ScratchStation::ScratchStation() {
  const fs::path sample = fs::path(DZ_SOURCE_DIR) / "examples/station";
  const fs::path station = dir();
  for (const char* sub : {"Msg", "Inbound", "Outbound"}) fs::create_directories(station / sub);
  for (const char* name : {"Zut.Cfg", "Squish.Cfg", "Msged.Cfg", "MAIL.BAT", "zuttimer.bat"}) {
    std::error_code ec;
    fs::copy_file(sample / name, station / name, ec);
    // ASSERT_* cannot be used in a constructor, so a failure is recorded and the setup goes on.
    if (ec) ADD_FAILURE() << "cannot copy " << (sample / name) << ": " << ec.message();
  }
  int rc = run_tool({DZ_MAKE_BAD_SQD, (sample / "bad_messages.txt").string(),
                     (station / "Msg/Bad.Sqd").string()});
  if (rc != 0) ADD_FAILURE() << "make_bad_sqd ended with " << rc;
}

void ScratchStation::host_form() {
  const auto rewrite = [&](const char* name, auto&& change) {
    const std::string text = change(test::replaced_all(read(name), "\r\n", "\n"));
    std::ofstream(fs::path(dir()) / name, std::ios::binary | std::ios::trunc) << text;
  };
  const std::string msg = dir() + "/Msg";
  rewrite("Zut.Cfg", [&](std::string text) {
    text = test::replaced_all(text, "\nC:\\MAIL\\Inbound|", "\n" + dir() + "/Inbound|");
    text = test::replaced_all(text, "\nC:\\MAIL\\Outbound|", "\n" + dir() + "/Outbound|");
    return test::replaced_all(text, "\nC:\\MAIL|", "\n" + dir() + "|");
  });
  for (const char* name : {"Squish.Cfg", "Msged.Cfg", "MAIL.BAT"}) {
    rewrite(name, [&](const std::string& text) {
      // Longer pattern first: C:\MAIL\Msg\UNIX becomes <dir>/Msg/UNIX, where the shorter one would
      // leave the backslash before UNIX.
      return test::replaced_all(test::replaced_all(text, "C:\\MAIL\\Msg\\", msg + "/"),
                                "C:\\MAIL\\Msg", msg);
    });
  }
  fs::rename(fs::path(msg) / "Bad.Sqd", fs::path(msg) / "BAD.sqd");
  drive_ = "/empty";
  fs::create_directories(root_.path() + drive_);
}

std::vector<std::pair<std::string, std::string>> ScratchStation::env() const {
  return {{"DEZAZIV_DRIVE_C", root_.path() + drive_}};
}

std::string ScratchStation::read(std::string_view name) const {
  return read_file(fs::path(dir()) / name);
}

// Keys are paths relative to the station, such as Msg/Bad.Sqd; directories themselves are not
// recorded.
std::map<std::string, std::string> ScratchStation::files() const {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir())) {
    if (e.is_regular_file()) out[fs::relative(e.path(), dir()).string()] = read_file(e.path());
  }
  return out;
}

}  // namespace dz::e2e
