// A made-up menu program file for the colour job's tests: filler bytes with
// the colour record at a chosen offset. It is no program; only the record's
// layout follows the real one (marker, NUL, nine 4-byte fields).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace dz::test {

// The nine fields in record order: backgrounds, foregrounds, selectors of
// menus 1 to 3, each exactly four bytes.
using RecordFields = std::array<std::string_view, 9>;

// Menu 1: background 1, foreground 14, selector 12; menu 2: 4, 15, 10;
// menu 3: 0, 7, 11. The fourth byte of each field is a NUL.
inline constexpr RecordFields kStandardFields = {
    std::string_view("1  \0", 4), std::string_view("4  \0", 4), std::string_view("0  \0", 4),
    std::string_view("14 \0", 4), std::string_view("15 \0", 4), std::string_view("7  \0", 4),
    std::string_view("12 \0", 4), std::string_view("10 \0", 4), std::string_view("11 \0", 4)};

inline std::string record_bytes(const RecordFields& fields = kStandardFields) {
  std::string r("AttribData:\0", 12);
  for (std::string_view f : fields) r += f;
  return r;
}

// size bytes of filler with record placed at record_at (nothing placed when
// it would not fit). The filler opens with a text line ending in CR LF and
// then steps through every byte value, so that it holds NUL, CR, LF and
// Ctrl-Z bytes as a program does, but never the marker.
inline std::string menu_program(std::size_t record_at = 13500, std::size_t size = 14 * 1024,
                                const std::string& record = record_bytes()) {
  std::string image = "\xEB\x3E DAZUV test image, not a program\r\n";
  for (std::size_t i = image.size(); i < size; ++i) {
    image += static_cast<char>((i * 37 + 11) & 0xFF);
  }
  image.resize(size);
  if (record_at + record.size() <= size) image.replace(record_at, record.size(), record);
  return image;
}

}  // namespace dz::test
