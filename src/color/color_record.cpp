#include "color/color_record.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace dz {
namespace {

bool is_c_space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::optional<std::size_t> find_color_record(std::string_view image) {
  if (image.size() < kRecordSearchStart + kRecordSize) return std::nullopt;
  const std::size_t pos = image.find(kRecordMarker, kRecordSearchStart);
  // A later marker would lie even nearer the end, so the first one decides.
  if (pos == std::string_view::npos || pos + kRecordSize > image.size()) return std::nullopt;
  return pos;
}

int read_field(std::string_view image, std::size_t pos) {
  while (pos < image.size() && is_c_space(image[pos])) ++pos;
  bool negative = false;
  if (pos < image.size() && (image[pos] == '+' || image[pos] == '-')) {
    negative = image[pos] == '-';
    ++pos;
  }
  constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
  long long value = 0;
  for (; pos < image.size() && image[pos] >= '0' && image[pos] <= '9'; ++pos) {
    value = std::min(value * 10 + (image[pos] - '0'), kLimit);
  }
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(std::min<long long>(value, INT_MAX));
}

void write_field(std::string& image, std::size_t pos, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%-3d", value);
  std::copy_n(text, 3, image.begin() + static_cast<std::ptrdiff_t>(pos));
}

MenuColors ColorImage::colors(int menu) const {
  auto field = [&](ColorItem item) {
    return read_field(bytes_, record_ + field_offset(menu, item));
  };
  return {field(ColorItem::kBackground), field(ColorItem::kForeground),
          field(ColorItem::kSelector)};
}

void ColorImage::store(int menu, ColorItem item, int value) {
  write_field(bytes_, record_ + field_offset(menu, item), value);
}

}  // namespace dz
