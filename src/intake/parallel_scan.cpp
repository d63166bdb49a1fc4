#include "intake/parallel_scan.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

#include "intake/frame_search.hpp"
#include "intake/frame_walk.hpp"

namespace dz {

namespace {

using OnDamage = FrameWalk::OnDamage;

// A control-A that opens an area line covers the 45 bytes of its window and
// the byte passed over; any other control-A covers nothing.
constexpr std::uint64_t kReach = BadScanner::kWindow + 1;
constexpr std::size_t kProbe = 64 * 1024;
// How far past an even split a part's first frame is looked for: messages
// are far shorter.
constexpr std::uint64_t kFrameProbe = 1 << 20;

// Several parts a thread: they are taken in turn, so a thread held back by a
// busy machine leaves the others work.
constexpr unsigned kPartsPerThread = 8;

unsigned part_count(const ScanPlan& plan, std::uint64_t span) {
  if (plan.threads <= 1) return 1;
  const std::uint64_t most = std::uint64_t{plan.threads} * kPartsPerThread;
  const std::uint64_t by_size = plan.min_part == 0 ? most : span / plan.min_part;
  return static_cast<unsigned>(std::clamp<std::uint64_t>(by_size, 1, most));
}

// Finds where a part starts at or after from, before limit.
using PartFinder =
    std::function<Status(std::uint64_t from, std::uint64_t limit, std::optional<std::uint64_t>*)>;

// The starts of parts of [from, to): from, then the start found near each
// even split after it; a stretch without one joins the part before it.
Status split(std::uint64_t from, std::uint64_t to, unsigned parts, const PartFinder& find,
             std::vector<std::uint64_t>* starts) {
  const std::uint64_t span = to - from;
  starts->assign(1, from);
  for (unsigned k = 1; k < parts; ++k) {
    const std::uint64_t at = std::max(from + span / parts * k, starts->back() + 1);
    const std::uint64_t limit = k + 1 < parts ? from + span / parts * (k + 1) : to;
    std::optional<std::uint64_t> start;
    if (Status st = find(at, limit, &start); !st) return st;
    if (start) starts->push_back(*start);
  }
  return Status::success();
}

// Runs work(i, reader) for every i in [0, n), on at most threads at once:
// here through first, and in threads of their own, each with a reader of its
// own. Each takes the next part nobody took yet, so that a thread the
// machine holds back delays only the part it has. What a part throws (no
// memory) is its failure.
Status run_parts(std::size_t n, unsigned threads, FileReader& first, const ReaderOpener& open,
                 const std::function<Status(std::size_t, FileReader&)>& work) {
  std::vector<Status> status(n);
  std::atomic<std::size_t> next{0};
  auto worker = [&](FileReader* own) {
    std::unique_ptr<FileReader> opened;
    for (std::size_t i; (i = next++) < n;) {
      try {
        if (own == nullptr && !opened) {
          status[i] = open(&opened);
          if (!status[i]) continue;
        }
        status[i] = work(i, own != nullptr ? *own : *opened);
      } catch (const std::exception& e) {
        status[i] = Status::failure(std::string("cannot scan the bad-message base: ") + e.what());
      }
    }
  };
  std::vector<std::thread> helpers;
  for (std::size_t k = 1; k < std::min<std::size_t>(n, threads); ++k) {
    try {
      helpers.emplace_back(worker, nullptr);
    } catch (const std::system_error&) {
      break;  // the parts left are run here
    }
  }
  worker(&first);
  for (std::thread& t : helpers) t.join();
  for (const Status& st : status) {
    if (!st) return st;
  }
  return Status::success();
}

struct Walked {
  ScanResult result;
  std::uint64_t end = 0;
  std::optional<std::uint64_t> damaged_at;
  std::uint64_t fed = 0;  // bytes read
};

// Walks the frames from start, where r stands, up to the first at or past stop.
Status walk_here(FileReader& r, std::uint64_t size, std::uint64_t start, std::uint64_t stop,
                 OnDamage on_damage, Walked* out) {
  FrameWalk walk(size, start, stop, on_damage);
  std::uint64_t fed = 0;
  // A walk to the end reads on to the end: a file that grew meanwhile is a
  // read error, as everywhere.
  const Status read = read_blocks(r, UINT64_MAX, [&](std::string_view block) {
    walk.feed(block);
    fed += block.size();
    return !walk.done() || stop == UINT64_MAX;
  });
  if (!read) return read;
  walk.finish();
  *out = {walk.result(), walk.end(), walk.damaged_at(), fed};
  return Status::success();
}

Status walk_at(FileReader& r, std::uint64_t size, std::uint64_t start, std::uint64_t stop,
               Walked* out) {
  if (!r.seek(start)) return Status::failure(r.error());
  return walk_here(r, size, start, stop, OnDamage::kStop, out);
}

// Parts of the walk, where each starts and how far its walk went.
struct Parts {
  std::vector<std::uint64_t> starts;
  std::vector<Walked> walked;
};

// Walks the frames from from (a frame, or 0 for the base header) up to the
// first frame at or past stop in parts at once: the first starts at from,
// each other one at a frame found near an even split, and each stops at the
// next one's start and at a frame it cannot walk.
Status walk_parts(const ReaderOpener& open, FileReader& first, std::uint64_t size,
                  std::uint64_t from, std::uint64_t stop, const ScanPlan& plan, Parts* out) {
  const std::uint64_t to = std::min(stop, size);
  const PartFinder frame_near = [&](std::uint64_t at, std::uint64_t limit,
                                    std::optional<std::uint64_t>* start) {
    at = std::max(at, FrameWalk::kBaseHeader + 1);
    return find_frame(first, at, std::min(limit, at + kFrameProbe), size, {}, start);
  };
  if (Status st = split(from, to, part_count(plan, to - from), frame_near, &out->starts); !st)
    return st;
  const std::vector<std::uint64_t>& starts = out->starts;
  const std::size_t n = starts.size();
  out->walked.assign(n, {});
  return run_parts(n, plan.threads, first, open, [&](std::size_t i, FileReader& r) {
    return walk_at(r, size, starts[i], i + 1 < n ? starts[i + 1] : stop, &out->walked[i]);
  });
}

// Scans the bytes of [from, to) of the file of size bytes one by one,
// whatever their structure, in parts at once.
Status scan_bytes(const ReaderOpener& open, FileReader& first, std::uint64_t from, std::uint64_t to,
                  std::uint64_t size, const ScanPlan& plan, ScanResult* out) {
  std::vector<std::uint64_t> starts;
  const PartFinder safe_control_a = [&](std::uint64_t at, std::uint64_t limit,
                                        std::optional<std::uint64_t>* start) {
    return find_part_start(first, at, limit, start);
  };
  if (Status st = split(from, to, part_count(plan, to - from), safe_control_a, &starts); !st)
    return st;
  const std::size_t n = starts.size();
  std::vector<ScanResult> results(n);
  const Status scanned = run_parts(n, plan.threads, first, open, [&](std::size_t i, FileReader& r) {
    if (!r.seek(starts[i])) return Status::failure(r.error());
    // The last part of a stretch that ends the file reads to its end.
    const std::uint64_t end = i + 1 < n ? starts[i + 1] : to;
    return scan_bad_file(r, &results[i], end == size ? UINT64_MAX : end - starts[i]);
  });
  if (!scanned) return scanned;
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

// One walk from the start as the parts, walked at once, make it up: a part
// counts when the walk so far ends where it starts, else the rest of the part
// from where the walk is is walked again, in parts at once as well. Where a
// frame cannot be walked, the walk picks up at the next frame the chain
// confirms, and the bytes between are read one by one.
class Joined {
 public:
  Joined(const ReaderOpener& open, FileReader& first, std::uint64_t size, const ScanPlan& plan)
      : open_(open), first_(first), size_(size), plan_(plan) {}

  Status run() {
    Parts parts;
    if (Status st = walk_parts(open_, first_, size_, 0, UINT64_MAX, plan_, &parts); !st) return st;
    std::size_t i = 0;  // the part that holds at_
    while (at_ < size_) {
      while (i + 1 < parts.starts.size() && parts.starts[i + 1] <= at_) ++i;
      if (parts.starts[i] != at_) {
        // The part from at_ on, in parts of its own, in its place.
        const std::uint64_t stop = i + 1 < parts.starts.size() ? parts.starts[i + 1] : UINT64_MAX;
        Parts again;
        if (Status st = walk_parts(open_, first_, size_, at_, stop, plan_, &again); !st) return st;
        const auto at = static_cast<std::ptrdiff_t>(i);
        parts.starts.erase(parts.starts.begin() + at);
        parts.walked.erase(parts.walked.begin() + at);
        parts.starts.insert(parts.starts.begin() + at, again.starts.begin(), again.starts.end());
        parts.walked.insert(parts.walked.begin() + at,
                            std::make_move_iterator(again.walked.begin()),
                            std::make_move_iterator(again.walked.end()));
      }
      const Walked& part = parts.walked[i];
      merged_.absorb(part.result);
      at_ = part.end;
      if (part.damaged_at) {
        if (Status st = pick_up_after(*part.damaged_at); !st) return st;
      }
    }
    return Status::success();
  }

  BaseScan result() const { return {merged_.result(), damage_}; }

 private:
  // The frame at d cannot be walked: the walk goes on at the next frame the
  // chain confirms, or at the end of the file.
  Status pick_up_after(std::uint64_t d) {
    bool passed_over = false;
    if (Status st = cut_freed_frame(d, &passed_over); !st || passed_over) return st;
    std::optional<std::uint64_t> next;
    const FrameProof chained{true, walked_from_, d};
    if (Status st = find_frame(first_, std::max(d + 1, FrameWalk::kBaseHeader), size_, size_,
                               chained, &next);
        !st)
      return st;
    const std::uint64_t resume = next.value_or(size_);
    ScanResult bytes;
    if (Status st = scan_bytes(open_, first_, d, resume, size_, plan_, &bytes); !st) return st;
    merged_.absorb(bytes);
    note(d, resume, false);
    at_ = walked_from_ = resume;
    return Status::success();
  }

  // A freed frame whose whole header stands at d, cut by the end of the
  // file, with no frame inside it: it is passed over (*passed_over), and the
  // walk is at the end.
  Status cut_freed_frame(std::uint64_t d, bool* passed_over) {
    *passed_over = false;
    if (d < FrameWalk::kBaseHeader) return Status::success();
    std::optional<FrameHeader> h;
    if (Status st = frame_header_at(first_, d, size_, &h); !st) return st;
    if (!h || h->id != FrameWalk::kFrameId || !h->free()) return Status::success();
    std::optional<std::uint64_t> inside;
    if (Status st = find_frame(first_, d + 1, size_, size_, {}, &inside); !st || inside) return st;
    note(d, size_, true);
    at_ = size_;
    *passed_over = true;
    return Status::success();
  }

  void note(std::uint64_t at, std::uint64_t read_to, bool cut_freed_frame) {
    if (damage_.stretches++ == 0) damage_ = {1, at, read_to, cut_freed_frame};
  }

  const ReaderOpener& open_;
  FileReader& first_;
  std::uint64_t size_;
  const ScanPlan& plan_;
  BadScanner merged_;
  std::uint64_t at_ = 0;           // where the walk goes on: a frame, or the base header
  std::uint64_t walked_from_ = 0;  // where the walk last picked up
  BaseDamage damage_;
};

// A reader that cannot seek, or an empty file: one walk, the size learnt at
// the end, the rest of the file read byte by byte from where a frame cannot
// be walked. Input that ends where a frame (or the base header) would start
// is the whole file, no damage.
Status walk_in_order(FileReader& r, BaseScan* out) {
  Walked all;
  if (Status st = walk_here(r, UINT64_MAX, 0, UINT64_MAX, OnDamage::kScanBytes, &all); !st)
    return st;
  out->found = all.result;
  out->damage = {};
  if (all.damaged_at && *all.damaged_at < all.fed)
    out->damage = {1, *all.damaged_at, all.fed, false};
  return Status::success();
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

Status scan_bad_base(const ReaderOpener& open, BaseScan* out, ScanPlan plan) {
  std::unique_ptr<FileReader> first;
  if (Status st = open(&first); !st) return st;
  const std::uint64_t size = first->seekable_size();
  if (size > kLargestBase) return Status::failure(too_large(size));
  if (size == 0) return walk_in_order(*first, out);  // empty, or it cannot seek

  // The first part holds the first frame: where it cannot be walked, the
  // bytes from the start, base header included, up to the next frame the
  // chain confirms are read one by one.
  Joined joined(open, *first, size, plan);
  if (Status st = joined.run(); !st) return st;
  if (Status st = unchanged_since_open(*first, size); !st) return st;
  *out = joined.result();
  return Status::success();
}

}  // namespace dz
