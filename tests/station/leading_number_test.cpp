/*
 * Checks that leading_number reads the number at the start of a text and ignores what follows it.
 */
#include "station/leading_number.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace dz {
namespace {

TEST(LeadingNumber, AsTheCLibraryReadsANumber) {
  // Overflow stops at the limit instead of wrapping; the lower limit is -kMax, one above the
  // smallest int64 value.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::string_view text;
    std::int64_t value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"12", 12},
      {"0075", 75},
      {"12ab", 12},
      {"  \t7", 7},
      {"+5", 5},
      {"-2", -2},
      {"- 2", 0},
      {"1 2", 1},
      {"99999999999999999999", kMax},
      {"-99999999999999999999", -kMax},
  };
  for (const Case& c : cases) EXPECT_EQ(leading_number(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace dz
