#include "intake/parallel_scan.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace dz {

namespace {

// A control-A that opens an area line covers the 45 bytes of its window and
// the byte passed over; any other control-A covers nothing.
constexpr std::uint64_t kReach = BadScanner::kWindow + 1;
constexpr std::size_t kProbe = 64 * 1024;
constexpr unsigned kMostThreads = 4;

unsigned part_count(const ScanPlan& plan, std::uint64_t size) {
  unsigned n = plan.threads;
  if (n == 0) n = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
  const std::uint64_t by_size = plan.min_part == 0 ? n : size / plan.min_part;
  return static_cast<unsigned>(std::clamp<std::uint64_t>(by_size, 1, n));
}

// The part of length bytes from begin, through a reader of its own.
Status scan_part(const ReaderOpener& open, std::uint64_t begin, std::uint64_t length,
                 ScanResult* out) {
  try {
    std::unique_ptr<FileReader> r;
    if (Status st = open(&r); !st) return st;
    if (!r->seek(begin)) return Status::failure(r->error());
    return scan_bad_file(*r, out, length);
  } catch (const std::exception& e) {
    return Status::failure(std::string("cannot scan the bad-message base: ") + e.what());
  }
}

}  // namespace

Status find_part_start(FileReader& r, std::uint64_t from, std::uint64_t limit,
                       std::optional<std::uint64_t>* start) {
  start->reset();
  std::uint64_t base = from >= kReach ? from - kReach : 0;  // file offset of buf[0]
  if (!r.seek(base)) return Status::failure(r.error());
  constexpr std::size_t kWord = BadScanner::kAreaWord;
  std::vector<char> buf(kProbe + kWord + 1);
  std::size_t have = 0;                    // bytes in buf
  std::size_t next = 0;                    // where the search for the next control-A goes on
  std::optional<std::uint64_t> last_area;  // the last control-A that opens an area line
  bool eof = false;
  while (!eof) {
    const long n = r.read(buf.data() + have, kProbe);
    if (n < 0) return Status::failure(r.error());
    eof = n == 0;
    have += static_cast<std::size_t>(n);
    while (next < have) {
      const void* hit = std::memchr(buf.data() + next, '\x01', have - next);
      if (hit == nullptr) {
        next = have;
        break;
      }
      const auto i = static_cast<std::size_t>(static_cast<const char*>(hit) - buf.data());
      const std::uint64_t at = base + i;
      if (at >= limit) return Status::success();
      if (i + kWord >= have && !eof) {
        next = i;  // its word is in the next read
        break;
      }
      if (at >= from && (!last_area || at - *last_area > kReach)) {
        *start = at;
        return Status::success();
      }
      if (i + kWord < have && opens_area_line(buf.data() + i + 1)) last_area = at;
      next = i + 1;
    }
    if (base + have >= limit + kReach) break;
    // Keep what the next read still needs: the control-A waiting for its word.
    const std::size_t keep = next;
    std::memmove(buf.data(), buf.data() + keep, have - keep);
    base += keep;
    have -= keep;
    next = 0;
  }
  return Status::success();
}

Status scan_bad_base(const ReaderOpener& open, ScanResult* out, ScanPlan plan) {
  std::unique_ptr<FileReader> first;
  if (Status st = open(&first); !st) return st;
  const std::uint64_t size = first->seekable_size();
  const unsigned parts = size == 0 ? 1 : part_count(plan, size);

  // Each part but the first starts at the first safe control-A past an even
  // split; a stretch without one joins the part before it.
  std::vector<std::uint64_t> starts{0};
  for (unsigned k = 1; k < parts; ++k) {
    const std::uint64_t from = std::max(size / parts * k, starts.back() + 1);
    const std::uint64_t limit = k + 1 < parts ? size / parts * (k + 1) : size;
    std::optional<std::uint64_t> at;
    if (Status st = find_part_start(*first, from, limit, &at); !st) return st;
    if (at) starts.push_back(*at);
  }
  if (parts > 1 && !first->seek(0)) return Status::failure(first->error());
  if (starts.size() == 1) return scan_bad_file(*first, out);

  const std::size_t n = starts.size();
  std::vector<ScanResult> results(n);
  std::vector<Status> status(n);
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < n; ++i) {
    const std::uint64_t length = i + 1 < n ? starts[i + 1] - starts[i] : UINT64_MAX;
    auto part = [&, i, length] { status[i] = scan_part(open, starts[i], length, &results[i]); };
    try {
      threads.emplace_back(part);
    } catch (const std::system_error&) {
      part();  // no thread to be had: this one scans the part itself
    }
  }
  status[0] = scan_bad_file(*first, &results[0], starts[1]);
  for (std::thread& t : threads) t.join();

  for (const Status& st : status) {
    if (!st) return st;
  }
  BadScanner merged;
  for (const ScanResult& r : results) merged.absorb(r);
  *out = merged.result();
  return Status::success();
}

}  // namespace dz
