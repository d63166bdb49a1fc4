/*
 * Checks that selected_color wraps numbers outside 0 to count - 1 back into range, negatives
 * included: -17 of 16 gives 15, since -17 + 32 = 15.
 */
#include "color/sample_panel.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(SelectedColor, ValuesOutOfRangeWrapAsAMathematicalModulo) {
  struct Case {
    int value, count, color;
  } cases[] = {
      {0, 16, 0},    {15, 16, 15}, {16, 16, 0}, {200, 16, 8}, {-1, 16, 15}, {-16, 16, 0},
      {-17, 16, 15}, {7, 8, 7},    {8, 8, 0},   {200, 8, 0},  {-1, 8, 7},   {-9, 8, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(selected_color(c.value, c.count), c.color) << c.value << " mod " << c.count;
  }
}

}  // namespace
}  // namespace dz
