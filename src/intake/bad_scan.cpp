#include "intake/bad_scan.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dos_path.hpp"
#include "station/echo_tag.hpp"

namespace dz {

namespace {

constexpr char kControlA = '\x01';
constexpr std::size_t kTagStart = 5;  // "AREA" and the byte after it (the colon)
// Reads of 256 KiB: the block stays in the core's cache between the copy and
// the scan, and the scan's memory stays small whatever the size of the base
// and the number of threads. (Mapping the file in windows is no faster:
// mapping a page costs about what copying it does, the scan then takes the
// bytes from memory instead of the cache, the mapped pages count as the
// process's memory, and a base cut while mapped ends the run with SIGBUS
// where a read reports the change.)
constexpr std::size_t kReadBlock = std::size_t{256} << 10;

// Equal for tags that differ only in the case of letters: bit 5 is cleared in
// every byte, which may also merge a few other bytes; same_name decides.
std::size_t folded_hash(std::string_view s) {
  constexpr std::uint64_t kCaseBits = 0xDFDFDFDFDFDFDFDFull;
  std::uint64_t h = s.size() * 0x9E3779B97F4A7C15ull;
  for (std::size_t at = 0; at < s.size(); at += 8) {
    std::uint64_t v = 0;
    std::memcpy(&v, s.data() + at, std::min<std::size_t>(8, s.size() - at));
    h = (h ^ (v & kCaseBits)) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  return static_cast<std::size_t>(h);
}

}  // namespace

// "AREA" in any case: clearing bit 5 folds exactly the letters' two cases.
bool opens_area_line(const char* after_control_a) {
  std::uint32_t v;
  std::memcpy(&v, after_control_a, sizeof v);
  std::uint32_t area;
  std::memcpy(&area, "AREA", sizeof area);
  return (v & 0xDFDFDFDFu) == area;
}

const char* BadScanner::resume(const char* p, const char* end) {
  if (phase_ == Phase::kWindow && filled_ < kAreaWord) {
    const std::size_t earlier = filled_;
    const std::size_t n = std::min(kAreaWord - filled_, static_cast<std::size_t>(end - p));
    std::memcpy(window_.data() + filled_, p, n);
    filled_ += n;
    if (filled_ < kAreaWord) return p + n;
    if (!opens_area_line(window_.data())) {
      // No area line: the control-A hides nothing. The bytes behind it that
      // came in earlier chunks are scanned again, then this chunk from p.
      const std::string again(window_.data(), earlier);
      phase_ = Phase::kSeek;
      filled_ = 0;
      feed(again);
      return resume(p, end);
    }
    p += n;
  }
  if (phase_ == Phase::kWindow) {
    const std::size_t n = std::min(kWindow - filled_, static_cast<std::size_t>(end - p));
    std::memcpy(window_.data() + filled_, p, n);
    filled_ += n;
    p += n;
    if (filled_ < kWindow) return p;
    evaluate(std::string_view(window_.data(), kWindow));
    phase_ = Phase::kSkip;
  }
  if (phase_ == Phase::kSkip && p < end) {
    ++p;
    phase_ = Phase::kSeek;
  }
  return p;
}

void BadScanner::feed(std::string_view chunk) {
  const char* const end = chunk.data() + chunk.size();
  const char* p = resume(chunk.data(), end);
  while (p < end) {
    const void* hit = std::memchr(p, kControlA, static_cast<std::size_t>(end - p));
    if (hit == nullptr) return;
    const char* const window = static_cast<const char*>(hit) + 1;
    const auto left = static_cast<std::size_t>(end - window);
    if (left >= kAreaWord && !opens_area_line(window)) {
      p = window;  // hides nothing: the scan goes on right behind the control-A
    } else if (left > kWindow) {
      // Window and skipped byte both in this chunk: the common case, no copy.
      evaluate(std::string_view(window, kWindow));
      p = window + kWindow + 1;
    } else {
      phase_ = Phase::kWindow;
      filled_ = 0;
      p = resume(window, end);
    }
  }
}

void BadScanner::finish(End end) {
  // A window cut short before its "AREA" was complete is no area line, and
  // neither is any control-A among its few bytes.
  if (phase_ == Phase::kWindow && filled_ >= kAreaWord) {
    const bool unterminated =
        std::none_of(window_.begin() + static_cast<std::ptrdiff_t>(std::min(kTagStart, filled_)),
                     window_.begin() + static_cast<std::ptrdiff_t>(filled_),
                     [](char c) { return static_cast<unsigned char>(c) <= 0x01; });
    std::fill(window_.begin() + static_cast<std::ptrdiff_t>(filled_), window_.end(), '\0');
    evaluate(std::string_view(window_.data(), kWindow), end == End::kFile && unterminated);
  }
  phase_ = Phase::kSeek;
  filled_ = 0;
}

// A control line that the end of the file cut short still marks a message,
// but the rest of its tag is lost: it is counted without a tag.
void BadScanner::evaluate(std::string_view window, bool cut_by_file_end) {
  ++result_.total;
  if (cut_by_file_end) return;
  std::string_view tag = window.substr(kTagStart);
  std::size_t len = 0;
  while (len < tag.size() && static_cast<unsigned char>(tag[len]) > 0x01) ++len;
  store(trimmed_tag(tag.substr(0, len)));
}

void BadScanner::absorb(const ScanResult& later) {
  result_.total += later.total;
  for (const std::string& tag : later.tags) store(tag);
}

void BadScanner::store(std::string_view tag) {
  if (tag.empty()) return;
  if (slots_.empty()) slots_.assign(64, 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = folded_hash(tag) & mask;; i = (i + 1) & mask) {
    if (slots_[i] == 0) {
      result_.tags.emplace_back(tag);
      slots_[i] = result_.tags.size();
      if (result_.tags.size() * 2 > slots_.size()) grow_slots();
      return;
    }
    const std::string& listed = result_.tags[slots_[i] - 1];
    // The spelling met first is by far the most common one: compare it exactly first.
    if (listed == tag || same_name(listed, tag)) return;
  }
}

void BadScanner::grow_slots() {
  std::vector<std::size_t> slots(slots_.size() * 2, 0);
  const std::size_t mask = slots.size() - 1;
  for (std::size_t n = 1; n <= result_.tags.size(); ++n) {
    std::size_t i = folded_hash(result_.tags[n - 1]) & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = n;
  }
  slots_.swap(slots);
}

Status read_blocks(FileReader& r, std::uint64_t limit,
                   const std::function<bool(std::string_view)>& take) {
  const std::unique_ptr<char[]> block(new char[kReadBlock]);
  while (limit > 0) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, limit));
    const long n = r.read(block.get(), want);
    if (n < 0) return Status::failure(r.error());
    if (n == 0) break;
    if (!take(std::string_view(block.get(), static_cast<std::size_t>(n)))) break;
    limit -= static_cast<std::uint64_t>(n);
  }
  return Status::success();
}

Status scan_bad_file(FileReader& r, ScanResult* out, std::uint64_t limit) {
  BadScanner scanner;
  std::uint64_t fed = 0;
  const Status read = read_blocks(r, limit, [&](std::string_view block) {
    scanner.feed(block);
    fed += block.size();
    return true;
  });
  if (!read) return read;
  scanner.finish(fed < limit ? BadScanner::End::kFile : BadScanner::End::kMessage);
  *out = scanner.result();
  return Status::success();
}

}  // namespace dz
