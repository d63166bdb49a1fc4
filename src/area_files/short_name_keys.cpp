#include "area_files/short_name_keys.hpp"

namespace dz {

std::optional<std::uint64_t> short_name_key(std::string_view name) {
  if (name.size() > kMaxBaseName) return std::nullopt;
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c == 0) return std::nullopt;
    key |= static_cast<std::uint64_t>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c) << (8 * i);
  }
  return key;
}

// The first slot to look at: the key's bits mixed by a multiplication, so
// that names that differ in one letter land far apart.
std::size_t ShortNameKeys::slot_of(std::uint64_t key) const {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 20) & (slots_.size() - 1);
}

void ShortNameKeys::insert(std::uint64_t key) {
  if (key == 0) {
    empty_name_ = true;
    return;
  }
  // At most half the slots in use, so that a probe ends soon.
  if (2 * (count_ + 1) > slots_.size()) grow();
  std::size_t at = slot_of(key);
  const std::size_t mask = slots_.size() - 1;
  while (slots_[at] != 0) {
    if (slots_[at] == key) return;
    at = (at + 1) & mask;
  }
  slots_[at] = key;
  ++count_;
}

bool ShortNameKeys::contains(std::uint64_t key) const {
  if (key == 0) return empty_name_;
  if (slots_.empty()) return false;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = slot_of(key); slots_[at] != 0; at = (at + 1) & mask) {
    if (slots_[at] == key) return true;
  }
  return false;
}

void ShortNameKeys::grow() {
  std::vector<std::uint64_t> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 64 : 2 * old.size(), 0);
  count_ = 0;
  for (const std::uint64_t key : old) {
    if (key != 0) insert(key);
  }
}

}  // namespace dz
