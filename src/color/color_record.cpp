/*
 * Finds the colour record by its marker, then reads and patches its decimal fields in place, so
 * the image keeps its length.
 */
#include "color/color_record.hpp"

#include <algorithm>
#include <cstdio>

#include "station/leading_number.hpp"

namespace dz {

std::optional<std::size_t> find_color_record(std::string_view image) {
  if (image.size() < kRecordSearchStart + kRecordSize) return std::nullopt;
  const std::size_t pos = image.find(kRecordMarker, kRecordSearchStart);
  // A later marker would lie even nearer the end, so the first one decides.
  if (pos == std::string_view::npos || pos + kRecordSize > image.size()) return std::nullopt;
  return pos;
}

int read_field(std::string_view image, std::size_t pos) {
  // The limit matters: substr throws for a position beyond the end, but gives an empty text at the
  // end itself.
  return leading_int(image.substr(std::min(pos, image.size())));
}

void write_field(std::string& image, std::size_t pos, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%-3d", value);
  // Three characters are copied without the NUL, so 7 is stored as "7  " and 15 as "15 ".
  std::copy_n(text, 3, image.begin() + static_cast<std::ptrdiff_t>(pos));
}

MenuColors ColorImage::colors(int menu) const {
  auto field = [&](ColorItem item) {
    // For example, the foreground of menu 2 lies 12 + 4 + 12 = 28 bytes into the record.
    return read_field(bytes_, record_ + field_offset(menu, item));
  };
  return {field(ColorItem::kBackground), field(ColorItem::kForeground),
          field(ColorItem::kSelector)};
}

void ColorImage::store(int menu, ColorItem item, int value) {
  write_field(bytes_, record_ + field_offset(menu, item), value);
}

}  // namespace dz
