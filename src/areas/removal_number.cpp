#include "areas/removal_number.hpp"

#include <climits>

namespace dz {
namespace {

// The white space of the C locale's isspace.
bool is_c_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int atoi_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_c_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

NumberAnswer read_number_answer(std::string_view typed, std::size_t area_count) {
  if (typed.empty()) return {NumberAnswer::kEnd};
  if (typed.size() > kNumberAnswerWidth) return {NumberAnswer::kInvalid};
  const int number = atoi_value(typed);
  if (number <= 0) return {NumberAnswer::kInvalid};
  const auto index = static_cast<std::size_t>(number) - 1;
  if (index >= area_count) return {NumberAnswer::kOutOfRange};
  return {NumberAnswer::kArea, index};
}

}  // namespace dz
