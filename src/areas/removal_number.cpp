/*
 * Checks a typed answer in stages (empty, too long, not positive, above the count) and yields an
 * index only once all have passed.
 */
#include "areas/removal_number.hpp"

#include <algorithm>
#include <string>

#include "station/leading_number.hpp"

namespace dz {

std::size_t number_answer_width(std::size_t area_count) {
  return std::max<std::size_t>(5, std::to_string(area_count).size());
}

NumberAnswer read_number_answer(std::string_view typed, std::size_t area_count) {
  if (typed.empty()) return {NumberAnswer::kEnd};
  if (typed.size() > number_answer_width(area_count)) return {NumberAnswer::kInvalid};
  const int number = leading_int(typed);
  if (number <= 0) return {NumberAnswer::kInvalid};
  // A number of 0 or less has already returned, so this cannot wrap; with 12 areas, "12" gives
  // index 11 and "13" gives 12, out of range.
  const auto index = static_cast<std::size_t>(number) - 1;
  if (index >= area_count) return {NumberAnswer::kOutOfRange};
  return {NumberAnswer::kArea, index};
}

}  // namespace dz
