// A FidoNet node address as the operator types it for a poll: NET/NODE in
// decimal, each 0 to 65535, with an optional .POINT that is dropped (a point
// is polled through its boss node). Also the node's eight-digit hexadecimal
// base name, which the mailer reads as the system to call. Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dz {

struct NodeAddress {
  std::uint16_t net = 0;
  std::uint16_t node = 0;
  bool operator==(const NodeAddress&) const = default;
};

// nullopt for anything but NET/NODE or NET/NODE.POINT in decimal digits: no
// zone, sign, blank or other character, no empty or out-of-range number.
std::optional<NodeAddress> parse_node_address(std::string_view text);

// Net then node, four lower-case hexadecimal digits each: 246/802 is 00f60322.
std::string flow_base_name(NodeAddress address);

}  // namespace dz
