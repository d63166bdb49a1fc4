// The colour record on an arbitrary program image: a record found lies
// whole inside the image behind its marker; every field reads without
// running off the image, and a short value written reads back.
#include <string>

#include "color/color_record.hpp"
#include "fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dz::fuzz::check;
  // Inputs are short: the record is looked for from a fixed offset on.
  std::string image(dz::kRecordSearchStart, 'x');
  image += dz::fuzz::bytes(data, size);
  const std::optional<std::size_t> at = dz::find_color_record(image);
  if (!at) return 0;
  check(*at >= dz::kRecordSearchStart && *at + dz::kRecordSize <= image.size());
  check(std::string_view(image).substr(*at, dz::kRecordMarker.size()) == dz::kRecordMarker);
  for (int menu = 1; menu <= 3; ++menu) {
    for (dz::ColorItem item :
         {dz::ColorItem::kBackground, dz::ColorItem::kForeground, dz::ColorItem::kSelector}) {
      const std::size_t pos = *at + dz::field_offset(menu, item);
      dz::read_field(image, pos);
      const int value = static_cast<int>(size % 109) - 9;  // -9 .. 99: blank-padded
      dz::write_field(image, pos, value);
      check(dz::read_field(image, pos) == value);
    }
  }
  return 0;
}
