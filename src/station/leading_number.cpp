/*
 * Reads a number off the front of a text, stopping at the range's ends; leading_int narrows the
 * 64-bit result to int.
 */
#include "station/leading_number.hpp"

#include <algorithm>
#include <limits>

namespace dz {
namespace {

// The white space of the C locale's isspace.
bool is_c_space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::int64_t leading_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_c_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // The division tests before multiplying, so nothing overflows. Once at kMax, the value stays
    // there for any further digits.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  // Cannot overflow: the lowest result is -kMax, one above the type's minimum.
  return negative ? -value : value;
}

int leading_int(std::string_view text) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(leading_number(text), kMin, kMax));
}

}  // namespace dz
