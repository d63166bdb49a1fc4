#include "platform/dos_name_hash.hpp"

#include <cstdint>

namespace dz {

// FNV-1a over the bytes with their letters in upper case.
std::size_t DosNameHash::operator()(std::string_view name) const noexcept {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    h ^= b >= 'a' && b <= 'z' ? b - ('a' - 'A') : b;
    h *= 0x100000001b3ULL;
  }
  return static_cast<std::size_t>(h);
}

}  // namespace dz
