// Times the removal of 100 areas with their files from stations of 10,000
// to 1,000,000 areas (three message-base files each, all in one directory),
// as the removal job does it once the operator has confirmed: the removal
// record, the change-log entries, the deletion of the base files and the
// rewrites of Squish.Cfg, Msged.Cfg and MAIL.BAT. Side by side, in
// alternating rounds, the same file work done by grep -v -F -w -f over the
// three files, rm of the base files and sync. Medians of three rounds.
// Goals: at most 12 times the time for ten times the areas from 100,000 to
// 1,000,000, a peak memory under three times the three files' size, and at
// most 3 times the time of grep, rm and sync.
// With a number of areas as its one argument: one round of that size, for
// a profile.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "area_files/removal_deletion.hpp"
#include "area_files/removal_rewrites.hpp"
#include "areas/removal_log.hpp"
#include "bench_station.hpp"

namespace {

constexpr int kChosen = 100;

struct Figures {
  double seconds = 0;
  std::uintmax_t peak = 0;    // the step's peak memory
  std::uintmax_t before = 0;  // what the process held before it
};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The paths of the chosen areas of round r, spread over the station.
std::vector<std::string> chosen_paths(int areas, int r) {
  std::vector<std::string> paths;
  for (int k = 0; k < kChosen; ++k) paths.push_back(bench::base_path(k * (areas / kChosen) + r));
  return paths;
}

Figures remove(const std::filesystem::path& dir, const std::vector<std::string>& paths) {
  bench::QuietRun run(dir);
  const dz::RunContext& ctx = run.ctx();
  const std::uintmax_t before = bench::reset_peak_memory();
  const auto start = std::chrono::steady_clock::now();
  dz::AreaChange change = dz::removal_change(ctx, paths);
  std::optional<dz::RemovalLog> log;
  std::size_t deleted = 0;
  change.before_passes = [&] {
    log.emplace(ctx, paths);
    dz::BaseFileDeleter deleter(ctx);
    for (const std::string& p : paths) {
      const std::vector<dz::BaseFileDeletion> done = deleter.delete_base_files(p);
      log->add_deletions(p, done);
      deleted += done.size();
    }
    if (!deleter.sync_directories().empty()) bench::fail("the base directory could not be synced");
  };
  if (dz::run_change(ctx, change).unrecorded) bench::fail("the removal could not be recorded");
  log->write(ctx);
  Figures f;
  f.seconds = seconds_since(start);
  f.peak = bench::peak_memory();
  f.before = before;
  if (deleted != 3 * paths.size()) bench::fail("the base files were not all deleted");
  return f;
}

// The same file work by the standard tools: the lines that name a path go,
// into new files beside the old ones, the base files go, and all is synced.
double by_tools(const std::filesystem::path& dir, const std::vector<std::string>& paths) {
  const std::filesystem::path words = dir / "chosen.txt";
  std::string rm = "rm";
  {
    std::ofstream out(words, std::ios::binary);
    for (const std::string& p : paths) {
      out << p << "\n";
      const std::string stem = p.substr(p.rfind('\\') + 1);
      for (const char* ext : {".sqd", ".sqi", ".sql"}) rm += " MAIL/Msg/" + stem + ext;
    }
  }
  std::string command = "cd '" + dir.string() + "'";
  for (const char* file : {"Squish.Cfg", "Msged.Cfg", "MAIL.BAT"}) {
    command += std::string(" && { grep -v -F -w -f chosen.txt ") + file + " > " + file +
               ".grep || true; }";
  }
  command += " && " + rm + " && sync";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) bench::fail("grep, rm and sync failed");
  return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "dz-removal-scale";
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  dz::reuse_freed_buffers();  // as the program does
  if (argc == 2) {
    // One round at one size, for a profile: the step's times on the clock
    // of perf record -k CLOCK_MONOTONIC.
    const int n = std::atoi(argv[1]);
    bench::write_station(dir, n, true);
    const double from = bench::monotonic_seconds();
    const Figures f = remove(dir, chosen_paths(n, 0));
    std::printf("%.3f s, step from %.6f to %.6f\n", f.seconds, from, bench::monotonic_seconds());
    fs::remove_all(dir);
    return 0;
  }
  std::printf("removal of %d areas, files included, from a station of N areas (3 files each)\n",
              kChosen);
  std::printf("load average at the start: %.1f\n", bench::load_average());
  double at_100k = 0;
  for (int n : {10000, 100000, 1000000}) {
    const std::uintmax_t size = bench::write_station(dir, n, true);
    std::vector<Figures> rounds;
    std::vector<double> tools;
    for (int r = 0; r < 3; ++r) {
      tools.push_back(by_tools(dir, chosen_paths(n, 2 * r)));
      rounds.push_back(remove(dir, chosen_paths(n, 2 * r + 1)));
    }
    std::sort(rounds.begin(), rounds.end(),
              [](const Figures& a, const Figures& b) { return a.seconds < b.seconds; });
    std::sort(tools.begin(), tools.end());
    const double s = rounds[1].seconds;
    std::printf("N = %7d: %.3f s = %.2f x grep + rm + sync's %.3f s (goal: at most 3), load %.1f\n",
                n, s, s / tools[1], tools[1], bench::load_average());
    const auto most = std::max_element(
        rounds.begin(), rounds.end(),
        [](const Figures& a, const Figures& b) { return a.peak - a.before < b.peak - b.before; });
    bench::print_memory(most->peak, most->before, size, n >= 100000);
    if (n == 100000) at_100k = s;
    if (n == 1000000) {
      std::printf("1,000,000 against 100,000: %.1f x the time (goal: at most 12)\n", s / at_100k);
    }
  }
  fs::remove_all(dir);
  return 0;
}
