/*
 * Sets up a station in a temporary folder from the sample files and runs the program on it with a
 * fake host and clock. The constructor lays out the DOS form; host_form() turns it into one with
 * host paths and so has to come before the run. Both forms of run() leave the transcript, errors
 * and beeps in the fixture for the test to read.
 */
#include "support/station_fixture.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/console.hpp"
#include "platform/quiet_terminal.hpp"
#include "shell/dezaziv.hpp"
#include "shell/info_switches.hpp"
#include "station/zut_cfg.hpp"
#include "support/test_data.hpp"

namespace dz::test {

namespace {

std::string sample(std::string_view name) {
  std::string text;
  PosixFileSystem fs;
  std::string path = std::string(DZ_SOURCE_DIR) + "/examples/station/" + std::string(name);
  // ADD_FAILURE marks the test as failed without returning, which FAIL could not do in a function
  // that returns a value.
  if (!fs.read_file(path, &text)) ADD_FAILURE() << "no sample file " << path;
  return text;
}

}  // namespace

std::string bad_base_with(const std::vector<std::string>& tags) {
  std::ostringstream out;
  // Message ids from 1, as in a fresh base.
  SquishFrameWriter writer(out, "Bad", 1);
  std::uint32_t serial = 0x1000;
  for (const std::string& t : tags) {
    SquishMessage m;
    m.from = "Some Sysop";
    m.to = "All";
    m.subject = "A message";
    m.orig = {2, 250, 1, 0};
    // A leading ~ marks a killed message and is cut from the tag: "~AREA" gives a killed message
    // tagged "AREA".
    m.killed = !t.empty() && t[0] == '~';
    std::string tag = m.killed ? t.substr(1) : t;
    // The serial moves on with every message, so two with the same tag still get different control
    // data.
    m.control = squish_control(tag, m.orig, serial++, "Squish 1.11");
    m.text = "Hello from " + tag + ".\rBye.";
    writer.add(m);
  }
  writer.finish();
  return out.str();
}

StationFixture::StationFixture() {
  for (const char* name : {"Zut.Cfg", "Squish.Cfg", "Msged.Cfg", "MAIL.BAT", "zuttimer.bat"}) {
    write(name, sample(name));
  }
  tmp_.mkdir("C/MAIL/Msg");
  host.env["DEZAZIV_DRIVE_C"] = tmp_.file("C");
  // Beside the station, so that tests of what the station folder holds see
  // only the station's files.
  host.env["DEZAZIV_LOG"] = tmp_.file("dezaziv.log");
}

void StationFixture::host_form() {
  std::string zut = replaced_all(read("Zut.Cfg"), "\r\n", "\n");
  // The line end in front and the bar behind tie each match to a whole value, so "C:\MAIL|" cannot
  // hit the longer paths below it.
  zut = replaced_all(zut, "\nC:\\MAIL\\Inbound|", "\n" + dir() + "/Inbound|");
  zut = replaced_all(zut, "\nC:\\MAIL\\Outbound|", "\n" + dir() + "/Outbound|");
  write("Zut.Cfg", replaced_all(zut, "\nC:\\MAIL|", "\n" + dir() + "|"));
  for (const char* name : {"Squish.Cfg", "Msged.Cfg", "MAIL.BAT"}) {
    const std::string text = replaced_all(read(name), "\r\n", "\n");
    // The form with the trailing backslash goes first; the shorter one would match it too and
    // leave a backslash behind the host path.
    write(name, replaced_all(replaced_all(text, "C:\\MAIL\\Msg\\", msg_dir() + "/"),
                             "C:\\MAIL\\Msg", msg_dir()));
  }
  tmp_.mkdir("C/MAIL/Inbound");
  tmp_.mkdir("C/MAIL/Outbound");
  tmp_.mkdir("decoy");
  // Drive C now leads to an empty folder, so a DOS path still in use would miss the station's
  // files.
  host.env["DEZAZIV_DRIVE_C"] = tmp_.file("decoy");
}

std::string StationFixture::log() const {
  return tmp_.exists("dezaziv.log") ? tmp_.read("dezaziv.log") : std::string();
}

void StationFixture::bad_base(const std::vector<std::string>& tags) const {
  bad_base_bytes(bad_base_with(tags));
}

int StationFixture::run(std::string_view keys, const std::vector<std::string>& args) {
  const Arguments line = read_arguments(args);
  transcript_.clear();
  errors_.clear();
  // Arguments that are answered at once end here, before a terminal or a context is made.
  if (const std::optional<EarlyAnswer> answer = early_answer(line, "9.8.7")) {
    (answer->on_stderr ? errors_ : transcript_) = answer->text;
    return answer->code;
  }
  if (!line.yes) {
    ScriptedTerminal term(keys);
    return run(term, args);
  }
  // With yes set the keys are not used, and output and errors are collected apart.
  QuietTerminal quiet([this](std::string_view s) { transcript_ += s; },
                      [this](std::string_view s) { errors_ += s; });
  Console con(quiet, clock);
  RunContext ctx{con, fs, host, clock, dir()};
  beeps_ = 0;
  return dz::run(ctx, line);
}

int StationFixture::run(ScriptedTerminal& term, const std::vector<std::string>& args) {
  // A timed read that finds a pause moves the fake clock on by its timeout, so waits pass without
  // real time.
  term.on_timeout = [this](int ms) { clock.advance_ms(ms); };
  Console con(term, clock);
  RunContext ctx{con, fs, host, clock, dir()};
  const int code = dz::run(ctx, read_arguments(args));
  transcript_ = term.transcript();
  errors_.clear();
  beeps_ = term.beeps();
  return code;
}

RunContext StationFixture::context(Console& con) {
  RunContext ctx{con, fs, host, clock, dir()};
  // Only the settings are taken, not ok, so Zut.Cfg must be valid when this is called.
  ctx.cfg = parse_zut_cfg(read("Zut.Cfg")).settings;
  return ctx;
}

}  // namespace dz::test
