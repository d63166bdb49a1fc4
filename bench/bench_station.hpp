// What the station benchmarks share: a station of N areas written straight
// to disk (Squish.Cfg, Msged.Cfg, MAIL.BAT with its maintenance block, and
// three message-base files per area in one directory), a quiet run context
// over it, and the peak memory of the measured step.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/console.hpp"
#include "platform/posix_clock.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/posix_host.hpp"
#include "platform/posix_memory.hpp"
#include "platform/transcript_terminal.hpp"
#include "station/run_context.hpp"

namespace bench {

class NoKeys : public dz::ByteSource {
 public:
  int read_byte(int) override { return dz::Terminal::kEnd; }
};

// A run context whose output goes nowhere, on the station directory dir,
// with drive C: at dir.
class QuietRun {
 public:
  explicit QuietRun(const std::filesystem::path& dir)
      : term_([](std::string_view) {}, keys_, true),
        con_(term_, clock_),
        ctx_{con_, files_, host_, clock_, dir.string()} {
    setenv("DEZAZIV_DRIVE_C", dir.c_str(), 1);
    ctx_.cfg.message_base_parent = "C:\\MAIL";
    ctx_.cfg.default_limit = "200";
    ctx_.cfg.link_address = "2:250/0";
  }
  dz::RunContext& ctx() { return ctx_; }

 private:
  NoKeys keys_;
  dz::TranscriptTerminal term_;
  dz::PosixClock clock_;
  dz::Console con_;
  dz::PosixFileSystem files_;
  dz::PosixHost host_;
  dz::RunContext ctx_;
};

inline std::string base_path(int i) {
  return "C:\\MAIL\\Msg\\A" + std::to_string(i);
}

[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "bench: %s\n", what.c_str());
  std::exit(1);
}

// Writes a station of n areas under dir (removed first) and returns the
// size of its three files in bytes. The files are written line by line, so
// that the benchmark itself holds none of them in memory.
inline std::uintmax_t write_station(const std::filesystem::path& dir, int n, bool base_files) {
  namespace fs = std::filesystem;
  fs::remove_all(dir);
  fs::create_directories(dir / "MAIL" / "Msg");
  {
    std::ofstream squish(dir / "Squish.Cfg", std::ios::binary);
    std::ofstream msged(dir / "Msged.Cfg", std::ios::binary);
    for (int i = 0; i < n; ++i) {
      const std::string tag = "AREA" + std::to_string(i) + ".ECHO";
      squish << "EchoArea " << tag << " " << base_path(i) << " -$m200 2:250/0\r\n";
      msged << "Squish E \"" << tag << "\" " << base_path(i) << " " << tag << "\r\n";
    }
    std::ofstream bat(dir / "MAIL.BAT", std::ios::binary);
    bat << "@echo off\r\n:sqp\r\ncls\r\n";
    for (const char* tool : {"SQPack  ", "SQInfo ", "SQFix ", "SQReidx ", "SQSet "}) {
      for (int i = 0; i < n; ++i) bat << tool << base_path(i) << "\r\n";
      bat << "PAUSE\r\ngoto sqmnt\r\n";
    }
    bat << ":dos\r\n";
    if (!squish || !msged || !bat) fail("cannot write the station in " + dir.string());
  }
  if (base_files) {
    const std::string msg = (dir / "MAIL" / "Msg" / "A").string();
    for (int i = 0; i < n; ++i) {
      for (const char* ext : {".sqd", ".sqi", ".sql"}) {
        const int fd = ::open((msg + std::to_string(i) + ext).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) fail("cannot create the base files in " + msg);
        ::close(fd);
      }
    }
  }
  // What the writing left to flush is not the measured step's to pay.
  if (std::system("sync") != 0) fail("sync failed");
  return fs::file_size(dir / "Squish.Cfg") + fs::file_size(dir / "Msged.Cfg") +
         fs::file_size(dir / "MAIL.BAT");
}

// A figure of /proc/self/status in bytes ("VmHWM:", "VmRSS:").
inline std::uintmax_t memory_figure(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::stoull(line.substr(field.size())) * 1024;
  }
  return 0;
}

// The peak resident memory is counted from here on; returns what the
// process holds already.
inline std::uintmax_t reset_peak_memory() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return memory_figure("VmRSS:");
}

// The peak resident memory since reset_peak_memory, in bytes.
inline std::uintmax_t peak_memory() {
  return memory_figure("VmHWM:");
}

inline double mib(std::uintmax_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Prints the step's memory: what it took over what the process held
// before, against the goal of under three times the size of the three
// files, where the files outweigh what any run takes (from 100,000 areas).
inline void print_memory(std::uintmax_t peak, std::uintmax_t before, std::uintmax_t files,
                         bool goal) {
  const std::uintmax_t took = peak > before ? peak - before : 0;
  std::printf(
      "  peak %.0f MiB, %.0f MiB over the %.0f MiB held before = %.2f x the files' %.0f MiB%s\n",
      mib(peak), mib(took), mib(before), static_cast<double>(took) / files, mib(files),
      goal ? " (goal: under 3)" : "");
}

// The monotonic clock in seconds, as perf record -k CLOCK_MONOTONIC stamps
// its samples: a profile can be cut to the measured step.
inline double monotonic_seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The load average of the last minute, as the figures were taken under it.
inline double load_average() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

}  // namespace bench
