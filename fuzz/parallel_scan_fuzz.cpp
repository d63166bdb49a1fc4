// Scans an in-memory base in parts at once and checks that the result and
// the damage found are those of one walk over the whole (one part), and, on
// a base without damage, those of the walk over its bytes in order.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "../tests/support/memory_reader.hpp"
#include "fuzz_input.hpp"
#include "intake/frame_walk.hpp"
#include "intake/parallel_scan.hpp"

namespace {

dz::BaseScan scanned(std::string_view file, unsigned threads, std::size_t chunk) {
  auto open = [&](std::unique_ptr<dz::FileReader>* out) {
    *out = std::make_unique<dz::test::MemoryReader>(file, chunk);
    return dz::Status::success();
  };
  dz::BaseScan r;
  dz::fuzz::check(static_cast<bool>(dz::scan_bad_base(open, &r, {threads, 1})));
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte: the parts (2 to 9) and the size of the reads.
  const unsigned threads = 2 + data[0] % 8;
  const std::size_t chunk = std::size_t{7} << (data[0] / 8 % 4 * 3);  // 7 to 3584
  const std::string_view file = dz::fuzz::bytes(data + 1, size - 1);

  const dz::BaseScan one = scanned(file, 1, 4096);
  const dz::BaseScan parts = scanned(file, threads, chunk);
  dz::fuzz::check(parts.found.total == one.found.total);
  dz::fuzz::check(parts.found.tags == one.found.tags);
  dz::fuzz::check(parts.damage == one.damage);

  const dz::BaseDamage& d = one.damage;
  dz::fuzz::check(d.stretches == 0 ||
                  (d.at < file.size() && d.at < d.read_to && d.read_to <= file.size()));
  if (d.stretches == 0) {
    dz::FrameWalk walk(file.size());
    walk.feed(file);
    walk.finish();
    dz::fuzz::check(!walk.damaged_at());
    dz::fuzz::check(walk.result().total == one.found.total);
    dz::fuzz::check(walk.result().tags == one.found.tags);
  }
  return 0;
}
