/*
 * Checks which keys pick a color at the prompts and which value they give for each item.
 */
#include "color/color_charts.hpp"

#include <gtest/gtest.h>

#include "platform/keys.hpp"

namespace dz {
namespace {

// A background has only the values 0 to 7, so F, which is 15, becomes 7 there. The refused
// characters include the direct neighbours of the accepted ranges, such as / and : around the
// digits.
TEST(ColorForKey, DigitsAndLettersAFPickAValueBackgroundsTakenEightLower) {
  struct Case {
    int key;
    std::optional<int> background, foreground;
  } cases[] = {
      {'0', 0, 0},
      {'7', 7, 7},
      {'8', 0, 8},
      {'9', 1, 9},
      {'A', 2, 10},
      {'a', 2, 10},
      {'C', 4, 12},
      {'F', 7, 15},
      {'f', 7, 15},
      {'G', {}, {}},
      {'g', {}, {}},
      {'/', {}, {}},
      {':', {}, {}},
      {'@', {}, {}},
      {'`', {}, {}},
      {key::kEnter, {}, {}},
      {key::kEscape, {}, {}},
      {key::kExtended, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(color_for_key(c.key, ColorItem::kBackground), c.background) << c.key;
    EXPECT_EQ(color_for_key(c.key, ColorItem::kForeground), c.foreground) << c.key;
    EXPECT_EQ(color_for_key(c.key, ColorItem::kSelector), c.foreground) << c.key;
  }
}

}  // namespace
}  // namespace dz
