// Feeds the bad-message scanner and the frame walk arbitrary bytes in chunks
// whose sizes come from the input itself, and checks that chunking changes
// nothing and that the result keeps its shape. In memory only.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "intake/bad_scan.hpp"
#include "intake/frame_walk.hpp"

namespace {

bool same_folded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto up = [](char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes seed the chunk sizes; the rest is the file.
  std::uint32_t state = (std::uint32_t{data[0]} << 8 | data[1]) * 2654435761u + 1;
  const std::string_view file(reinterpret_cast<const char*>(data) + 2, size - 2);

  dz::BadScanner whole;
  whole.feed(file);
  whole.finish();

  dz::FrameWalk walk(file.size());
  walk.feed(file);
  walk.finish();

  dz::BadScanner chunked;
  dz::FrameWalk chunked_walk(file.size());
  for (std::size_t at = 0; at < file.size();) {
    state = state * 1103515245u + 12345u;
    const std::size_t n = (state >> 16) % 97;  // empty chunks included
    chunked.feed(file.substr(at, n));
    chunked_walk.feed(file.substr(at, n));
    at += n;
  }
  chunked.finish();
  chunked_walk.finish();
  check(walk.result().total == chunked_walk.result().total);
  check(walk.result().tags == chunked_walk.result().tags);
  check(walk.damaged_at() == chunked_walk.damaged_at());

  const dz::ScanResult& a = whole.result();
  const dz::ScanResult& b = chunked.result();
  check(a.total == b.total && a.tags == b.tags);
  check(a.total >= static_cast<long long>(a.tags.size()));
  std::size_t control_a = 0;
  for (char c : file) control_a += c == '\x01';
  check(a.total <= static_cast<long long>(control_a));
  for (std::size_t i = 0; i < a.tags.size(); ++i) {
    const std::string_view t = a.tags[i];
    check(!t.empty() && t.size() <= 40);
    check(t.find('\0') == std::string_view::npos && t.find('\x01') == std::string_view::npos);
    for (std::size_t j = 0; j < i; ++j) check(!same_folded(a.tags[j], t));
  }
  return 0;
}
