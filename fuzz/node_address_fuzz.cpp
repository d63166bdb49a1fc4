// The node address on arbitrary text: an accepted one names a flow file of
// eight lower-case hexadecimal digits, and its own NET/NODE form reads back
// as the same address.
#include <string>

#include "fuzz_input.hpp"
#include "poll/node_address.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dz::fuzz::check;
  const std::optional<dz::NodeAddress> a = dz::parse_node_address(dz::fuzz::bytes(data, size));
  if (!a) return 0;
  const std::string base = dz::flow_base_name(*a);
  check(base.size() == 8);
  check(base.find_first_not_of("0123456789abcdef") == std::string::npos);
  const std::string again = std::to_string(a->net) + "/" + std::to_string(a->node);
  check(dz::parse_node_address(again) == a);
  return 0;
}
