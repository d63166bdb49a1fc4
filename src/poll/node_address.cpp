/*
 * Reads an address into two 16-bit numbers and prints such a pair as a file base name. Net, node
 * and point all pass through decimal_word, so one bad part refuses the whole address.
 */
#include "poll/node_address.hpp"

#include <cstdio>

namespace dz {
namespace {

// A decimal number of 1 to 5 digits (leading zeros allowed) up to 65535.
std::optional<std::uint16_t> decimal_word(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  unsigned long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned long>(c - '0');
    // Tested after each digit, so value never exceeds 655359 and cannot overflow.
    if (value > 65535) return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<NodeAddress> parse_node_address(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view node_text = text.substr(slash + 1);
  const std::size_t dot = node_text.find('.');
  if (dot != std::string_view::npos) {
    // The point is checked before it is dropped: 246/802.1 gives 246/802, but 246/802.x is
    // refused.
    if (!decimal_word(node_text.substr(dot + 1))) return std::nullopt;
    node_text = node_text.substr(0, dot);
  }
  const std::optional<std::uint16_t> net = decimal_word(text.substr(0, slash));
  const std::optional<std::uint16_t> node = decimal_word(node_text);
  if (!net || !node) return std::nullopt;
  return NodeAddress{*net, *node};
}

std::string flow_base_name(NodeAddress address) {
  // Eight hexadecimal digits and the closing null; 16-bit numbers never need more than four digits
  // each.
  char name[9];
  std::snprintf(name, sizeof name, "%04x%04x", static_cast<unsigned>(address.net),
                static_cast<unsigned>(address.node));
  return name;
}

}  // namespace dz
