// Base names of at most 8 bytes as 64-bit keys, compared without regard to
// case, and a set of such keys in one flat table: a station's millions of
// base names and message-base files cost 8 bytes or so each, with no node
// or string per name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace dz {

// Longest base name a DOS file name allows.
constexpr std::size_t kMaxBaseName = 8;

// The name's bytes, letters in upper case, packed into 8 bytes. nullopt for
// a name longer than 8 or holding a NUL byte, which no base name can equal.
std::optional<std::uint64_t> short_name_key(std::string_view name);

class ShortNameKeys {
 public:
  void insert(std::uint64_t key);
  bool contains(std::uint64_t key) const;

 private:
  std::size_t slot_of(std::uint64_t key) const;
  void grow();

  // Open addressing with linear probing; 0 marks a free slot, so the key 0
  // (the empty name) is kept aside.
  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
  bool empty_name_ = false;
};

}  // namespace dz
