// The limit field and the limit editor's pass on arbitrary text: with no
// area chosen the text stays byte for byte; a new limit never adds a line
// end; the pass never changes more lines than it found areas.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "areas/limit_field.hpp"
#include "areas/limit_pass.hpp"
#include "fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dz::fuzz::check;
  const auto [head, text] = dz::fuzz::head_and_rest(dz::fuzz::bytes(data, size));
  const int limit = static_cast<int>(head.size() * 37 % 100000);

  const std::optional<std::string> line = dz::with_message_limit(head, limit);
  // A CR the line held already (DOS text mode keeps a lone one) stays.
  const auto line_ends = [](std::string_view s) {
    return std::count(s.begin(), s.end(), '\r') + std::count(s.begin(), s.end(), '\n');
  };
  if (line) check(line_ends(*line) == line_ends(head));

  const dz::LimitPass none = dz::set_limits(text, {});
  check(none.text == text && none.changed == 0 && none.found == 0);

  const std::vector<dz::LimitChoice> chosen = {{0, std::string(head), limit}};
  const dz::LimitPass one = dz::set_limits(text, chosen);
  check(one.found <= 1 && one.changed <= one.found);
  if (one.changed == 0) check(one.text == text);
  return 0;
}
