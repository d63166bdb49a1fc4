#include "platform/dos_name_hash.hpp"

#include <cstdint>
#include <cstring>

namespace dz {
namespace {

// Eight bytes with their letters a-z turned to A-Z, all at once: a byte is
// a lower-case letter when its low seven bits reach 'a' but not '{' and its
// high bit is clear.
std::uint64_t folded(std::uint64_t w) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const std::uint64_t low = w & ~kHigh;
  const std::uint64_t from_a = low + 0x1F1F1F1F1F1F1F1FULL;  // 'a' + 0x1F = 0x80
  const std::uint64_t past_z = low + 0x0505050505050505ULL;  // '{' + 0x05 = 0x80
  const std::uint64_t lower = from_a & ~past_z & ~w & kHigh;
  return w ^ (lower >> 2);  // 0x80 >> 2 is the case bit 0x20
}

std::uint64_t mixed(std::uint64_t h) {
  h *= 0xFF51AFD7ED558CCDULL;
  return h ^ (h >> 32);
}

}  // namespace

// Eight bytes at a time, the last ones padded with zeros, and the length.
std::size_t DosNameHash::operator()(std::string_view name) const noexcept {
  std::uint64_t h = mixed(name.size() + 0x9E3779B97F4A7C15ULL);
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, name.data() + i, 8);
    h = mixed(h ^ folded(w));
  }
  if (i < name.size()) {
    std::uint64_t w = 0;
    std::memcpy(&w, name.data() + i, name.size() - i);
    h = mixed(h ^ folded(w));
  }
  return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace dz
