#include "areas/manual_suffix.hpp"

#include <gtest/gtest.h>

#include "station/new_area.hpp"

namespace dz {
namespace {

TEST(ParseTypedArea, SuffixesAndTheirPrecedence) {
  struct Case {
    std::string_view line;
    std::string name;
    std::optional<AreaLimit> limit;
  } cases[] = {
      {"fidonews", "FIDONEWS", AreaLimit::standard()},
      {"MyMsgArea*", "MYMSGAREA", AreaLimit::local()},
      {"MSGARA/500", "MSGARA", AreaLimit::of(500)},
      {"ABC/0", "ABC", AreaLimit::no_size()},
      {"ABC/xyz", "ABC", AreaLimit::no_size()},
      {"ABC/", "ABC", AreaLimit::no_size()},
      // The "/" wins over the asterisk, which is then part of the name.
      {"AB*/10", "AB*", AreaLimit::of(10)},
      {"AB/10*", "AB", AreaLimit::of(10)},
      {"AB/10/20", "AB", AreaLimit::of(10)},
      {"A*B", "A*B", AreaLimit::standard()},
      {"AB**", "AB*", AreaLimit::local()},
      {"big/40000", "BIG", AreaLimit::of(40000)},  // kept whole, no 16-bit wrap
      // Only a suffix: no name left.
      {"*", "", AreaLimit::local()},
      {"/10", "", AreaLimit::of(10)},
      // A limit below 0, or too large to keep, is no limit choice.
      {"AB/-5", "AB", std::nullopt},
      {"AB/2147483648", "AB", std::nullopt},
      {"AB/2147483647", "AB", AreaLimit::of(2147483647)},
      {"\x84rger", "\x84RGER", AreaLimit::standard()},  // CP437 letters are left as they are
  };
  for (const Case& c : cases) {
    const TypedArea a = parse_typed_area(c.line);
    EXPECT_EQ(a.name, c.name) << c.line;
    EXPECT_EQ(a.limit, c.limit) << c.line;
  }
}

}  // namespace
}  // namespace dz
