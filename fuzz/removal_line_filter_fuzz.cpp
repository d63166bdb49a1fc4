// The removal line filters on arbitrary text, the first input line naming
// the removed path: kept lines are copied whole, so nothing dropped means
// the text unchanged, and the result is never longer than the text.
#include <string>
#include <vector>

#include "area_files/removal_line_filter.hpp"
#include "fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dz::fuzz::check;
  const auto [path, text] = dz::fuzz::head_and_rest(dz::fuzz::bytes(data, size));
  const std::vector<std::string> paths = {std::string(path)};
  for (const dz::FilteredText& f :
       {dz::without_area_lines(text, paths), dz::without_maintenance_lines(text, paths)}) {
    check(f.text.size() <= text.size());
    check(f.dropped > 0 || f.text == text);
    check(f.refusals >= 0);
  }
  if (dz::is_personal_area(path)) {
    check(dz::without_area_lines(text, paths).dropped == 0);
    check(dz::without_maintenance_lines(text, paths).dropped == 0);
  }
  return 0;
}
