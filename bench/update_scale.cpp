// Times the whole update of the three station files (Squish.Cfg, Msged.Cfg,
// MAIL.BAT with its maintenance block) on stations of 1,000 to 1,000,000
// areas with three message-base files each: 100 new tags that all clash in
// their short names, the median of three rounds. Goals: at most 12 times
// the time for ten times the areas from 100,000 to 1,000,000, and a peak
// memory under three times the three files' size. Then N clashing new tags
// against N areas, N = 5,000 to 20,000: under 1 s at 20,000, and linear.
// With a number of areas as its one argument: one round of that size, for
// a profile.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "area_files/add_new_areas.hpp"
#include "bench_station.hpp"

namespace {

struct Figures {
  double seconds = 0;
  std::uintmax_t peak = 0;    // the step's peak memory
  std::uintmax_t before = 0;  // what the process held before it
};

Figures add(const std::filesystem::path& dir, int count, const std::string& suffix) {
  dz::NewAreaList areas;
  for (int i = 0; i < count; ++i) {
    areas.push_back({"FIDO.NEWS" + std::to_string(i) + "." + suffix, dz::AreaLimit::standard()});
  }
  bench::QuietRun run(dir);
  const std::uintmax_t before = bench::reset_peak_memory();
  const auto start = std::chrono::steady_clock::now();
  const bool done = dz::add_new_areas(run.ctx(), areas) == dz::AddOutcome::kAdded;
  Figures f;
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.peak = bench::peak_memory();
  f.before = before;
  if (!done) bench::fail("the update did not add the areas");
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "dz-update-scale";
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  dz::reuse_freed_buffers();  // as the program does
  if (argc == 2) {
    // One round at one size, for a profile: the step's times on the clock
    // of perf record -k CLOCK_MONOTONIC.
    bench::write_station(dir, std::atoi(argv[1]), true);
    const double from = bench::monotonic_seconds();
    const Figures f = add(dir, 100, "TEST");
    std::printf("%.3f s, step from %.6f to %.6f\n", f.seconds, from, bench::monotonic_seconds());
    fs::remove_all(dir);
    return 0;
  }
  std::printf("update of 3 files, 100 clashing new tags, station of N areas (3 base files each)\n");
  std::printf("load average at the start: %.1f\n", bench::load_average());
  double at_100k = 0;
  for (int n : {1000, 10000, 100000, 1000000}) {
    const std::uintmax_t size = bench::write_station(dir, n, true);
    std::vector<Figures> rounds;
    for (const char* suffix : {"TEST", "TRY", "RUN"}) rounds.push_back(add(dir, 100, suffix));
    std::sort(rounds.begin(), rounds.end(),
              [](const Figures& a, const Figures& b) { return a.seconds < b.seconds; });
    const Figures& median = rounds[1];
    std::printf("N = %7d: %.3f s, load %.1f\n", n, median.seconds, bench::load_average());
    const auto most = std::max_element(
        rounds.begin(), rounds.end(),
        [](const Figures& a, const Figures& b) { return a.peak - a.before < b.peak - b.before; });
    bench::print_memory(most->peak, most->before, size, n >= 100000);
    if (n == 100000) at_100k = median.seconds;
    if (n == 1000000) {
      std::printf("1,000,000 against 100,000: %.1f x the time (goal: at most 12)\n",
                  median.seconds / at_100k);
    }
  }
  std::printf("\nupdate of 3 files, N clashing new tags against N configured areas\n");
  double first = 0;
  for (int n : {5000, 10000, 20000}) {
    bench::write_station(dir, n, false);
    const double s = add(dir, n, "TEST").seconds;
    if (n == 5000) first = s;
    std::printf("N = %5d: %.3f s  (%.2f x the time of N = 5000; goal: under 1 s at 20000)\n", n, s,
                s / first);
  }
  fs::remove_all(dir);
  return 0;
}
