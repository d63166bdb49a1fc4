// The colour record inside the menu program's file: the marker "AttribData:"
// and its NUL, then nine 4-byte fields holding decimal text (backgrounds,
// foregrounds, selectors of menus 1 to 3). Finding it, reading a field as
// atol does, writing one as "%-3d". Pure; positions are byte offsets into
// the file image, menus are numbered 1 to 3.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace dz {

enum class ColorItem { kBackground = 0, kForeground = 1, kSelector = 2 };

// The marker with the NUL that ends it.
inline constexpr std::string_view kRecordMarker{"AttribData:\0", 12};
inline constexpr std::size_t kRecordSearchStart = 13000;
inline constexpr std::size_t kRecordSize = 48;

// The first position from kRecordSearchStart on where the marker stands with
// the whole record inside the image; nullopt when there is none.
std::optional<std::size_t> find_color_record(std::string_view image);

// Offset of a field within the record.
constexpr std::size_t field_offset(int menu, ColorItem item) {
  return 12 + 4 * static_cast<std::size_t>(menu - 1) + 12 * static_cast<std::size_t>(item);
}

// The number at pos as atol reads it: white space skipped, an optional sign,
// digits up to the first other byte or the end of the image (which may run
// past the field). Clamped to the range of int.
int read_field(std::string_view image, std::size_t pos);

// Writes value as "%-3d" into the three bytes at pos; the byte after them is
// left alone. pos + 3 must lie within the image.
void write_field(std::string& image, std::size_t pos, int value);

struct MenuColors {
  int background = 0;
  int foreground = 0;
  int selector = 0;
};

// A loaded image of the menu program and the position of its record. The
// colours are read from the image each time, so they always mirror it.
class ColorImage {
 public:
  ColorImage(std::string bytes, std::size_t record) : bytes_(std::move(bytes)), record_(record) {}

  MenuColors colors(int menu) const;
  void store(int menu, ColorItem item, int value);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::size_t record_;
};

}  // namespace dz
