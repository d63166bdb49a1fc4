/*
 * Checks how a typed area number is read: leading_int takes the number at the start of a text, and
 * read_number_answer sorts the answer into end, area, out of range or invalid.
 */
#include "areas/removal_number.hpp"

#include "station/leading_number.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace dz {
namespace {

// Leading white space and one sign are accepted, reading stops at the first other character, no
// digits give 0, and values beyond int are clamped.
TEST(LeadingInt, ReadsAsTheCLibrarysAtoiDoes) {
  const struct {
    std::string_view text;
    int value;
  } cases[] = {
      {"7", 7},
      {"7x", 7},
      {"+7", 7},
      {" 7", 7},
      {"\t\v\f\r\n 7", 7},
      {"007", 7},
      {"-3", -3},
      {"0", 0},
      {"", 0},
      {"abc", 0},
      {"x7", 0},
      {"+", 0},
      {"- 7", 0},
      {"+-7", 0},
      {"7 8", 7},
      {"12345", 12345},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(leading_int(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadNumberAnswer, KindsAndIndexes) {
  using K = NumberAnswer::Kind;
  // Typed numbers count from 1 and indexes from 0. The length is checked before the value: the
  // field is five wide, or as wide as the count if that has more digits, so 099999 is area 99998
  // of 100000 but invalid among 99999.
  const struct {
    std::string_view typed;
    std::size_t count;
    K kind;
    std::size_t index;
  } cases[] = {
      {"", 4, K::kEnd, 0},
      {"1", 4, K::kArea, 0},
      {"4", 4, K::kArea, 3},
      {"4x", 4, K::kArea, 3},
      {"+2", 4, K::kArea, 1},
      {"   3", 4, K::kArea, 2},
      {"00004", 4, K::kArea, 3},
      {"5", 4, K::kOutOfRange, 0},
      {"99999", 4, K::kOutOfRange, 0},
      {"0", 4, K::kInvalid, 0},
      {"-3", 4, K::kInvalid, 0},
      {"abc", 4, K::kInvalid, 0},
      {" ", 4, K::kInvalid, 0},
      // Over the five characters of the field, even with a good number in it.
      {"000001", 4, K::kInvalid, 0},
      {"     1", 4, K::kInvalid, 0},
      {"123456", 4, K::kInvalid, 0},
      // A station of more areas widens the field to the digits of its count.
      {"100000", 100000, K::kArea, 99999},
      {"100001", 100000, K::kOutOfRange, 0},
      {"099999", 100000, K::kArea, 99998},
      {"0000001", 100000, K::kInvalid, 0},
      {"99999", 99999, K::kArea, 99998},
      {"099999", 99999, K::kInvalid, 0},
  };
  for (const auto& c : cases) {
    const NumberAnswer a = read_number_answer(c.typed, c.count);
    EXPECT_EQ(a.kind, c.kind) << '"' << c.typed << '"';
    if (a.kind == K::kArea) {
      EXPECT_EQ(a.index, c.index) << '"' << c.typed << '"';
    }
  }
}

}  // namespace
}  // namespace dz
