/*
 * Checks that parse_node_address turns a net/node text into an address and that flow_base_name
 * prints it as eight hex digits, net first: 246 is 00f6 and 802 is 0322, so 246/802 gives
 * 00f60322. Text in another form, or out of range, must give an empty optional.
 */
#include "poll/node_address.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(NodeAddress, NetAndNodeInDecimalGiveTheFlowName) {
  // 4464/1 is what 70000/1 would become if the net wrapped at 16 bits (70000 - 65536 = 4464), so
  // it parses here while 70000/1 is refused below.
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {
      {"246/802", "00f60322"},     {"1/1", "00010001"},        {"0/0", "00000000"},
      {"65535/65535", "ffffffff"}, {"246/802.1", "00f60322"},  // a point polls its boss
      {"246/802.0", "00f60322"},   {"0246/00802", "00f60322"}, {"4464/1", "11700001"},
  };
  for (const Case& c : cases) {
    const std::optional<NodeAddress> a = parse_node_address(c.text);
    ASSERT_TRUE(a) << c.text;
    EXPECT_EQ(flow_base_name(*a), c.name) << c.text;
  }
}

TEST(NodeAddress, AnythingElseIsRefused) {
  for (const char* text : {
           "",
           "246-802",
           "246",
           "/802",
           "246/",
           "2:246/802",
           "65536/0",
           "70000/1",
           "0/65536",
           "-1/5",
           "+1/5",
           "ABC/12",
           "12/ABC",
           " 246/802",
           "246/802 ",
           "246 /802",
           "246//802",
           "246/802/1",
           "246/802.",
           "246/802.x",
           "246/802.1.2",
           "246/802@fidonet",
           "246.1/802",
           "246/802.65536",
       }) {
    EXPECT_FALSE(parse_node_address(text)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace dz
