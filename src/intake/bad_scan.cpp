#include "intake/bad_scan.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "intake/echo_tag.hpp"

namespace dz {

namespace {

constexpr char kControlA = '\x01';
constexpr std::size_t kTagStart = 5;  // "AREA" and the byte after it (the colon)
constexpr std::size_t kReadBlock = std::size_t{1} << 22;

char fold(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_folded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return fold(x) == fold(y); });
}

std::size_t folded_hash(std::string_view s) {
  std::size_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : s) {
    h ^= static_cast<unsigned char>(fold(c));
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

void BadScanner::feed(std::string_view chunk) {
  const char* p = chunk.data();
  const char* const end = p + chunk.size();
  while (p < end) {
    switch (phase_) {
      case Phase::kSeek: {
        const void* hit = std::memchr(p, kControlA, static_cast<std::size_t>(end - p));
        if (hit == nullptr) return;
        p = static_cast<const char*>(hit) + 1;
        phase_ = Phase::kWindow;
        filled_ = 0;
        break;
      }
      case Phase::kWindow: {
        const std::size_t n = std::min(kWindow - filled_, static_cast<std::size_t>(end - p));
        std::memcpy(window_.data() + filled_, p, n);
        filled_ += n;
        p += n;
        if (filled_ == kWindow) {
          evaluate_window();
          phase_ = Phase::kSkip;
        }
        break;
      }
      case Phase::kSkip:
        ++p;
        phase_ = Phase::kSeek;
        break;
    }
  }
}

void BadScanner::finish() {
  if (phase_ == Phase::kWindow) {
    std::fill(window_.begin() + static_cast<std::ptrdiff_t>(filled_), window_.end(), '\0');
    filled_ = kWindow;
    evaluate_window();
  }
  phase_ = Phase::kSeek;
  filled_ = 0;
}

void BadScanner::evaluate_window() {
  const std::string_view w(window_.data(), filled_);
  if (!same_folded(w.substr(0, 4), "AREA")) return;
  std::string_view tag = w.size() > kTagStart ? w.substr(kTagStart) : std::string_view{};
  tag = tag.substr(0, std::min(tag.find('\0'), tag.find(kControlA)));
  ++result_.total;
  store(trimmed_tag(tag));
}

void BadScanner::store(std::string_view tag) {
  if (tag.empty()) return;
  const std::size_t h = folded_hash(tag);
  const auto [first, last] = seen_.equal_range(h);
  for (auto it = first; it != last; ++it) {
    if (same_folded(result_.tags[it->second], tag)) return;
  }
  seen_.emplace(h, result_.tags.size());
  result_.tags.emplace_back(tag);
}

Status scan_bad_file(FileReader& r, ScanResult* out) {
  std::vector<char> block(kReadBlock);
  BadScanner scanner;
  for (;;) {
    const long n = r.read(block.data(), block.size());
    if (n < 0) return Status::failure(r.error());
    if (n == 0) break;
    scanner.feed(std::string_view(block.data(), static_cast<std::size_t>(n)));
  }
  scanner.finish();
  *out = scanner.result();
  return Status::success();
}

}  // namespace dz
