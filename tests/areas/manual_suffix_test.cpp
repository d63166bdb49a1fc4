#include "areas/manual_suffix.hpp"

#include <gtest/gtest.h>

#include "station/new_area.hpp"

namespace dz {
namespace {

TEST(ParseTypedArea, SuffixesAndTheirPrecedence) {
  struct Case {
    std::string_view line;
    std::string name;
    std::optional<int> limit;
  } cases[] = {
      {"fidonews", "FIDONEWS", 0},
      {"MyMsgArea*", "MYMSGAREA", kNonEcho},
      {"MSGARA/500", "MSGARA", 500},
      {"ABC/0", "ABC", kNoSize},
      {"ABC/xyz", "ABC", kNoSize},
      {"ABC/", "ABC", kNoSize},
      // The "/" wins over the asterisk, which is then part of the name.
      {"AB*/10", "AB*", 10},
      {"AB/10*", "AB", 10},
      {"AB/10/20", "AB", 10},
      {"A*B", "A*B", 0},
      {"AB**", "AB*", kNonEcho},
      {"big/40000", "BIG", 40000},  // kept whole, no 16-bit wrap
      // Only a suffix: no name left.
      {"*", "", kNonEcho},
      {"/10", "", 10},
      // A limit below 0, or too large to keep, is no limit choice.
      {"AB/-5", "AB", std::nullopt},
      {"AB/2147483648", "AB", std::nullopt},
      {"AB/2147483647", "AB", 2147483647},
      {"\x84rger", "\x84RGER", 0},  // CP437 letters are left as they are
  };
  for (const Case& c : cases) {
    const TypedArea a = parse_typed_area(c.line);
    EXPECT_EQ(a.name, c.name) << c.line;
    EXPECT_EQ(a.limit, c.limit) << c.line;
  }
}

}  // namespace
}  // namespace dz
