// The manual-entry suffix (NAME*, NAME/n) on arbitrary lines: the name is
// the line's start in upper case, and a limit is one a new area can have.
#include <string>

#include "areas/manual_suffix.hpp"
#include "fuzz_input.hpp"
#include "station/new_area.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dz::fuzz::check;
  const std::string_view line = dz::fuzz::bytes(data, size);
  const dz::TypedArea a = dz::parse_typed_area(line);
  check(a.name.size() <= line.size());
  std::string upper(line.substr(0, a.name.size()));
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  check(upper == a.name);
  if (a.limit && a.limit->kind == dz::AreaLimit::kStatic) check(a.limit->messages > 0);
  return 0;
}
