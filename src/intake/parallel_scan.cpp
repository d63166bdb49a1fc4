#include "intake/parallel_scan.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "intake/frame_walk.hpp"

namespace dz {

namespace {

// A control-A that opens an area line covers the 45 bytes of its window and
// the byte passed over; any other control-A covers nothing.
constexpr std::uint64_t kReach = BadScanner::kWindow + 1;
constexpr std::size_t kProbe = 64 * 1024;
// How far past an even split a frame is looked for: messages are far shorter.
constexpr std::size_t kFrameProbe = 1 << 20;
constexpr unsigned kMostThreads = 8;
// The last byte of a frame id, rare in text: the search looks for it.
constexpr char kIdLastByte = static_cast<char>(FrameWalk::kFrameId >> 24);

unsigned part_count(const ScanPlan& plan, std::uint64_t size) {
  unsigned n = plan.threads;
  if (n == 0) n = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
  const std::uint64_t by_size = plan.min_part == 0 ? n : size / plan.min_part;
  return static_cast<unsigned>(std::clamp<std::uint64_t>(by_size, 1, n));
}

// Runs job(0) here and job(1) ... job(n - 1) in threads of their own, all at
// once; a job that gets no thread runs here too.
void run_parts(std::size_t n, const std::function<void(std::size_t)>& job) {
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < n; ++i) {
    try {
      threads.emplace_back(job, i);
    } catch (const std::system_error&) {
      job(i);
    }
  }
  job(0);
  for (std::thread& t : threads) t.join();
}

Status first_failure(const std::vector<Status>& status) {
  for (const Status& st : status) {
    if (!st) return st;
  }
  return Status::success();
}

// Reads n bytes at offset into buf; *whole says whether the file held them.
Status read_at(FileReader& r, std::uint64_t offset, char* buf, std::size_t n, bool* whole) {
  *whole = false;
  if (!r.seek(offset)) return Status::failure(r.error());
  std::size_t have = 0;
  while (have < n) {
    const long got = r.read(buf + have, n - have);
    if (got < 0) return Status::failure(r.error());
    if (got == 0) return Status::success();
    have += static_cast<std::size_t>(got);
  }
  *whole = true;
  return Status::success();
}

struct Walked {
  ScanResult result;
  std::uint64_t end = 0;
  std::optional<std::uint64_t> damaged_at;
};

// Walks the frames from start, where r stands, up to the first at or past stop.
Status walk_here(FileReader& r, std::uint64_t size, std::uint64_t start, std::uint64_t stop,
                 FrameWalk::OnDamage on_damage, Walked* out) {
  FrameWalk walk(size, start, stop, on_damage);
  // A walk to the end reads on to the end: a file that grew meanwhile is a
  // read error, as everywhere.
  const Status read = read_blocks(r, UINT64_MAX, [&](std::string_view block) {
    walk.feed(block);
    return !walk.done() || stop == UINT64_MAX;
  });
  if (!read) return read;
  walk.finish();
  *out = {walk.result(), walk.end(), walk.damaged_at()};
  return Status::success();
}

Status walk_at(FileReader& r, std::uint64_t size, std::uint64_t start, std::uint64_t stop,
               FrameWalk::OnDamage on_damage, Walked* out) {
  if (!r.seek(start)) return Status::failure(r.error());
  return walk_here(r, size, start, stop, on_damage, out);
}

// A part of the work, through first for the first part and through a reader
// of its own for every other; what it throws (no memory) is its failure.
Status part_work(std::size_t i, FileReader& first, const ReaderOpener& open,
                 const std::function<Status(FileReader&)>& work) {
  try {
    if (i == 0) return work(first);
    std::unique_ptr<FileReader> r;
    if (Status st = open(&r); !st) return st;
    return work(*r);
  } catch (const std::exception& e) {
    return Status::failure(std::string("cannot scan the bad-message base: ") + e.what());
  }
}

// Scans the bytes from from to the end of the file of size bytes one by one,
// whatever their structure, in parts at once.
Status scan_bytes(const ReaderOpener& open, FileReader& first, std::uint64_t from,
                  std::uint64_t size, const ScanPlan& plan, ScanResult* out) {
  const std::uint64_t span = size - from;
  const unsigned parts = part_count(plan, span);
  // Each part but the first starts at the first safe control-A past an even
  // split; a stretch without one joins the part before it.
  std::vector<std::uint64_t> starts{from};
  for (unsigned k = 1; k < parts; ++k) {
    const std::uint64_t at = std::max(from + span / parts * k, starts.back() + 1);
    const std::uint64_t limit = k + 1 < parts ? from + span / parts * (k + 1) : size;
    std::optional<std::uint64_t> start;
    if (Status st = find_part_start(first, at, limit, &start); !st) return st;
    if (start) starts.push_back(*start);
  }

  const std::size_t n = starts.size();
  std::vector<ScanResult> results(n);
  std::vector<Status> status(n);
  run_parts(n, [&](std::size_t i) {
    const std::uint64_t length = i + 1 < n ? starts[i + 1] - starts[i] : UINT64_MAX;
    auto scan = [&, i, length](FileReader& r) {
      if (!r.seek(starts[i])) return Status::failure(r.error());
      return scan_bad_file(r, &results[i], length);
    };
    status[i] = part_work(i, first, open, scan);
  });
  if (Status st = first_failure(status); !st) return st;
  BadScanner merged;
  for (const ScanResult& r : results) merged.absorb(r);
  *out = merged.result();
  return Status::success();
}

std::string too_large(std::uint64_t size) {
  return "it holds " + std::to_string(size) +
         " bytes, more than a Squish base can (its offsets are 32-bit: under 4 GiB): "
         "not scanned";
}

}  // namespace

Status find_frame_start(FileReader& r, std::uint64_t from, std::uint64_t limit, std::uint64_t size,
                        std::optional<std::uint64_t>* start) {
  start->reset();
  if (from >= limit || from >= size) return Status::success();
  std::vector<char> buf(
      static_cast<std::size_t>(std::min<std::uint64_t>(kFrameProbe, size - from)));
  bool whole = false;
  if (Status st = read_at(r, from, buf.data(), buf.size(), &whole); !st) return st;
  if (!whole) return Status::success();  // the file is shorter than it said
  constexpr std::size_t kHeader = FrameWalk::kFrameHeader;
  std::size_t i = 3;  // the id's last byte is the fourth of a header
  while (i < buf.size()) {
    const void* hit = std::memchr(buf.data() + i, kIdLastByte, buf.size() - i);
    if (hit == nullptr) break;
    const auto head = static_cast<std::size_t>(static_cast<const char*>(hit) - buf.data()) - 3;
    i = head + 4;
    const std::uint64_t at = from + head;
    if (head + kHeader > buf.size() || at >= limit) break;
    const FrameHeader h = parse_frame_header(buf.data() + head);
    if (h.id != FrameWalk::kFrameId || h.frame_length > size - at - kHeader ||
        (!h.free() && h.msg_length > h.frame_length)) {
      continue;
    }
    // A frame must be followed by another, or by the end of the file.
    const std::uint64_t next = at + kHeader + h.frame_length;
    if (next != size) {
      if (size - next < kHeader) continue;
      char next_header[kHeader];
      if (Status st = read_at(r, next, next_header, kHeader, &whole); !st) return st;
      if (!whole || parse_frame_header(next_header).id != FrameWalk::kFrameId) continue;
    }
    *start = at;
    return Status::success();
  }
  return Status::success();
}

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

// A base cut or grown while its parts were read gave bytes of two files:
// read to its end again, where the reader compares the size with the one
// it had at open.
Status unchanged_since_open(FileReader& r, std::uint64_t size) {
  if (!r.seek(size)) return Status::failure(r.error());
  std::array<char, 4096> buf;
  long n;
  while ((n = r.read(buf.data(), buf.size())) > 0) {
  }
  if (n < 0) return Status::failure(r.error());
  return Status::success();
}

Status scan_bad_base(const ReaderOpener& open, ScanResult* out, ScanPlan plan) {
  std::unique_ptr<FileReader> first;
  if (Status st = open(&first); !st) return st;
  const std::uint64_t size = first->seekable_size();
  if (size > kLargestBase) return Status::failure(too_large(size));
  using OnDamage = FrameWalk::OnDamage;
  if (size == 0) {
    // Empty, or a reader that cannot seek: one walk, the size learnt at the end.
    Walked all;
    if (Status st = walk_here(*first, UINT64_MAX, 0, UINT64_MAX, OnDamage::kScanBytes, &all); !st)
      return st;
    *out = all.result;
    return Status::success();
  }

  const unsigned parts = part_count(plan, size);
  std::vector<std::uint64_t> starts{0};
  for (unsigned k = 1; k < parts; ++k) {
    const std::uint64_t from = std::max(size / parts * k, starts.back() + 1);
    const std::uint64_t limit = k + 1 < parts ? size / parts * (k + 1) : size;
    std::optional<std::uint64_t> at;
    if (Status st = find_frame_start(*first, from, limit, size, &at); !st) return st;
    if (at) starts.push_back(*at);
  }

  // Each part but the last stops at the next part's start, and at damage,
  // which the byte scan below takes over; the last scans its own.
  const std::size_t n = starts.size();
  auto stop_of = [&](std::size_t i) { return i + 1 < n ? starts[i + 1] : UINT64_MAX; };
  auto damage_of = [&](std::size_t i) {
    return i + 1 < n ? OnDamage::kStop : OnDamage::kScanBytes;
  };
  std::vector<Walked> walked(n);
  std::vector<Status> status(n);
  run_parts(n, [&](std::size_t i) {
    auto walk = [&, i](FileReader& r) {
      return walk_at(r, size, starts[i], stop_of(i), damage_of(i), &walked[i]);
    };
    status[i] = part_work(i, *first, open, walk);
  });
  if (Status st = first_failure(status); !st) return st;

  // The parts as one walk from the start sees them: a part counts when the
  // walk so far ends where it starts, else it is walked again from there.
  BadScanner merged;
  std::uint64_t at = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 1 < n && at >= starts[i + 1]) continue;  // a long frame passed over this part
    Walked again;
    const Walked* part = &walked[i];
    if (starts[i] != at) {
      if (Status st = walk_at(*first, size, at, stop_of(i), damage_of(i), &again); !st) return st;
      part = &again;
    }
    merged.absorb(part->result);
    if (part->damaged_at && i + 1 < n) {
      ScanResult rest;
      if (Status st = scan_bytes(open, *first, *part->damaged_at, size, plan, &rest); !st)
        return st;
      merged.absorb(rest);
      break;
    }
    at = part->end;
  }
  if (Status st = unchanged_since_open(*first, size); !st) return st;
  *out = merged.result();
  return Status::success();
}

}  // namespace dz
