// Times the removal of 100 areas from a station of 100,000: the removal
// record, the deletion of the areas' message-base files from a directory of
// 300,000 entries, and the rewrites of Squish.Cfg, Msged.Cfg and MAIL.BAT,
// as the removal job does them once the operator has confirmed. Goal: under
// 1 s, and linear in the size of the files plus the number of areas chosen.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "area_files/removal_deletion.hpp"
#include "area_files/removal_record.hpp"
#include "area_files/removal_rewrites.hpp"
#include "platform/console.hpp"
#include "platform/posix_clock.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/posix_host.hpp"
#include "platform/transcript_terminal.hpp"

namespace {

class NoKeys : public dz::ByteSource {
 public:
  // Each read reports end of input at once, so a prompt reached during the run has no keyboard to
  // wait on.
  int read_byte(int) override { return dz::Terminal::kEnd; }
};

void write(const std::filesystem::path& p, const std::string& text) {
  std::FILE* f = std::fopen(p.c_str(), "wb");
  // A short write ends the process with status 1, so no figure is ever taken on a truncated
  // station file.
  if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::exit(1);
  std::fclose(f);
}

void touch(const std::string& p) {
  const int fd = ::open(p.c_str(), O_CREAT | O_WRONLY, 0644);
  if (fd < 0) std::exit(1);
  ::close(fd);
}

std::string base_path(int i) {
  // The same spelling goes into the config files and the list of chosen paths, so the two match:
  // base_path(7) is C:\MAIL\Msg\A7.
  return "C:\\MAIL\\Msg\\A" + std::to_string(i);
}

struct Figures {
  double seconds = 0;
  std::size_t files_left = 0;
};

Figures run(int areas, int chosen) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "dz-removal-scale";
  // A run that exits early leaves its directory behind. It must go first, or its old files would
  // be counted in files_left.
  fs::remove_all(dir);
  fs::create_directories(dir / "MAIL" / "Msg");
  std::string squish, msged, bat = "@echo off\r\n:sqp\r\n";
  for (int i = 0; i < areas; ++i) {
    const std::string tag = "AREA" + std::to_string(i) + ".ECHO";
    squish += "EchoArea " + tag + " " + base_path(i) + " -$m200 2:250/0\r\n";
    msged += "Squish E \"" + tag + "\" " + base_path(i) + " " + tag + "\r\n";
    bat += "SQPack  " + base_path(i) + "\r\n";
    for (const char* ext : {".sqd", ".sqi", ".sql"}) {
      touch((dir / "MAIL" / "Msg" / ("A" + std::to_string(i) + ext)).string());
    }
  }
  bat += ":dos\r\n";
  write(dir / "Squish.Cfg", squish);
  write(dir / "Msged.Cfg", msged);
  write(dir / "MAIL.BAT", bat);
  std::vector<std::string> paths;
  // The choice is spread evenly over the station: 100,000 areas and 100 chosen give a stride of
  // 1,000, so A0, A1000 and so on up to A99000. Keep chosen at or below areas, as a stride of 0
  // would repeat A0.
  for (int k = 0; k < chosen; ++k) paths.push_back(base_path(k * (areas / chosen)));

  NoKeys keys;
  dz::TranscriptTerminal term([](std::string_view) {}, keys, true);
  dz::PosixClock clock;
  dz::Console con(term, clock);
  dz::PosixFileSystem files;
  dz::PosixHost host;
  dz::RunContext ctx{con, files, host, clock, dir.string()};
  // This has to name dir, so that paths under C:\MAIL\Msg reach the files made above. The final 1
  // replaces a value already in the environment.
  setenv("DEZAZIV_DRIVE_C", dir.c_str(), 1);

  const auto start = std::chrono::steady_clock::now();
  if (!dz::write_removal_record(ctx, paths)) std::exit(1);
  dz::BaseFileDeleter deleter(ctx);
  std::size_t deleted = 0;
  for (const std::string& p : paths) deleted += deleter.delete_base_files(p).size();
  dz::remove_from_station_files(ctx, paths);
  dz::remove_removal_record(ctx);
  Figures f;
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Three files belong to each chosen area, so 100 areas must give 300 deletions. Any other count
  // stops the program before a figure for incomplete work is printed.
  if (deleted != 3 * paths.size()) std::exit(1);
  for (const auto& e : fs::directory_iterator(dir / "MAIL" / "Msg")) {
    (void)e;
    ++f.files_left;
  }
  fs::remove_all(dir);
  return f;
}

}  // namespace

int main() {
  std::printf("removal of M areas, files included, from a station of N areas (3 files each)\n");
  // N and M double together from row to row, so linear cost shows as a doubling of the time. The
  // last row should leave 300,000 - 300 = 299,700 files.
  for (const auto& [n, m] : {std::pair{25000, 25}, std::pair{50000, 50}, std::pair{100000, 100}}) {
    const Figures f = run(n, m);
    std::printf("N = %6d, M = %3d: %.3f s  (%zu base files left)\n", n, m, f.seconds, f.files_left);
  }
  return 0;
}
