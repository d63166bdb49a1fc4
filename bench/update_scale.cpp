// Times the whole update of the three station files (Squish.Cfg, Msged.Cfg,
// MAIL.BAT) with N new tags that all clash in their short names, against N
// areas the station already has, for N = 5,000, 10,000 and 20,000, and
// prints the figures. Goal: under 1 s at 20,000, and linear in N.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "area_files/add_new_areas.hpp"
#include "platform/console.hpp"
#include "platform/posix_clock.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/posix_host.hpp"
#include "platform/transcript_terminal.hpp"

namespace {

class NoKeys : public dz::ByteSource {
 public:
  int read_byte(int) override { return dz::Terminal::kEnd; }
};

void write(const std::filesystem::path& p, const std::string& text) {
  std::FILE* f = std::fopen(p.c_str(), "wb");
  if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::exit(1);
  std::fclose(f);
}

double run(int n) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("dz-update-scale-" + std::to_string(n));
  fs::remove_all(dir);
  fs::create_directories(dir / "Msg");
  std::string squish, msged;
  for (int i = 0; i < n; ++i) {
    const std::string tag = "OLDAREA" + std::to_string(i) + ".ECHO";
    // The configured areas use the base names O0, O1 and so on, and tags that no new area repeats,
    // so each of the N additions is a real one.
    squish += "EchoArea " + tag + " C:\\MAIL\\Msg\\O" + std::to_string(i) + " -$m200 2:250/0\r\n";
    msged += "Squish E \"" + tag + "\" C:\\MAIL\\Msg\\O" + std::to_string(i) + " " + tag + "\r\n";
  }
  write(dir / "Squish.Cfg", squish);
  write(dir / "Msged.Cfg", msged);
  // The :sqp and :dos labels must both be there, in this order. Without them the splice refuses
  // the file, and the time would no longer include its rewrite.
  write(dir / "MAIL.BAT", "@echo off\r\n:sqp\r\ngoto sqmnt\r\n:dos\r\n");
  dz::NewAreaList areas;
  // The tags differ only in the number in the middle, as in FIDO.NEWS0.TEST and FIDO.NEWS1.TEST.
  for (int i = 0; i < n; ++i)
    areas.push_back({"FIDO.NEWS" + std::to_string(i) + ".TEST", dz::AreaLimit::standard()});

  NoKeys keys;
  dz::TranscriptTerminal term([](std::string_view) {}, keys, true);
  dz::PosixClock clock;
  dz::Console con(term, clock);
  dz::PosixFileSystem files;
  dz::PosixHost host;
  dz::RunContext ctx{con, files, host, clock, dir.string()};
  ctx.cfg.message_base_parent = "C:\\MAIL";
  ctx.cfg.default_limit = "200";
  ctx.cfg.link_address = "2:250/0";
  setenv("DEZAZIV_DRIVE_C", dir.parent_path().c_str(), 1);

  const auto start = std::chrono::steady_clock::now();
  // kAdded comes back only after Squish.Cfg has been changed, so a refused lock or an unchanged
  // Squish.Cfg counts as a failed run.
  const bool done = dz::add_new_areas(ctx, areas) == dz::AddOutcome::kAdded;
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The clock has already stopped here, and the directory goes before the exit below, so a failed
  // update leaves nothing behind.
  fs::remove_all(dir);
  if (!done) std::exit(1);
  return s;
}

}  // namespace

int main() {
  std::printf("update of 3 files, N clashing new tags against N configured areas\n");
  double first = 0;
  for (int n : {5000, 10000, 20000}) {
    const double s = run(n);
    // The 5,000 run must stay first in the list, because each ratio divides by its time. Linear
    // growth shows as about 1, 2 and 4.
    if (n == 5000) first = s;
    std::printf("N = %5d: %.3f s  (%.2f x the time of N = 5000)\n", n, s, s / first);
  }
  return 0;
}
