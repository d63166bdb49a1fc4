// A whole station in a temporary folder for job tests: drive C: mapped to
// TMP/C, the station directory C:\MAIL holding copies of the sample files,
// the message bases in C:\MAIL\Msg, and a run of the program through a
// scripted terminal over a file system that can fail on request.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/posix_file_system.hpp"
#include "squish_frame_writer.hpp"
#include "station/run_context.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_host.hpp"
#include "support/faulty_file_system.hpp"
#include "support/scripted_terminal.hpp"
#include "support/temp_dir.hpp"

namespace dz::test {

class StationFixture {
 public:
  StationFixture();

  // Station files by bare name (Zut.Cfg, Squish.Cfg, ...) in C:\MAIL.
  std::string read(std::string_view name) const { return tmp_.read(station(name)); }
  void write(std::string_view name, std::string_view bytes) const {
    tmp_.write(station(name), bytes);
  }
  bool exists(std::string_view name) const { return tmp_.exists(station(name)); }
  std::string dir() const { return tmp_.file("C/MAIL"); }
  std::vector<std::string> names() const { return tmp_.names("C/MAIL"); }
  // The change log, kept beside the station folder (DEZAZIV_LOG); empty
  // when no run wrote one.
  std::string log() const;

  // Turns the station into host form, as the Linux tools want it: Zut.Cfg
  // lines 17 to 19 name the station folder and its Inbound and Outbound
  // folders as host paths, the C:\MAIL\Msg paths of the other files become
  // host paths of the message bases, every file gets LF lines, and drive C:
  // is an empty folder, so that a path read through a drive finds nothing.
  void host_form();
  // The message-base folder of a host-form station, as its files name it.
  std::string msg_dir() const { return dir() + "/Msg"; }

  // Writes C:\MAIL\Msg\Bad.Sqd with one message per tag ("~TAG" is killed).
  void bad_base(const std::vector<std::string>& tags) const;
  void bad_base_bytes(std::string_view bytes) const { tmp_.write("C/MAIL/Msg/Bad.Sqd", bytes); }

  // Runs the program with the keys as its input, as main does: a command
  // line refused or answered at once, or with --yes on the quiet device;
  // returns the exit code. transcript() is then standard output, errors()
  // standard error.
  int run(std::string_view keys, const std::vector<std::string>& args = {});
  // Runs the program on a terminal the test has scripted (keys and pauses);
  // a timed wait at a pause moves the fake clock on by its timeout.
  int run(ScriptedTerminal& term, const std::vector<std::string>& args = {});
  // A run context on this station, with the settings of its Zut.Cfg, for
  // calling a job's routines directly.
  RunContext context(Console& con);
  const std::string& transcript() const { return transcript_; }
  const std::string& errors() const { return errors_; }
  int beeps() const { return beeps_; }

  PosixFileSystem real;
  FaultyFileSystem fs{real};
  FakeHost host;
  FakeClock clock;

 private:
  static std::string station(std::string_view name) { return "C/MAIL/" + std::string(name); }

  TempDir tmp_;
  std::string transcript_;
  std::string errors_;
  int beeps_ = 0;
};

// The bytes of a bad-message base with one message per tag ("~TAG" killed).
std::string bad_base_with(const std::vector<std::string>& tags);

}  // namespace dz::test
