#include "areas/removal_number.hpp"

#include "station/leading_number.hpp"

namespace dz {

NumberAnswer read_number_answer(std::string_view typed, std::size_t area_count) {
  if (typed.empty()) return {NumberAnswer::kEnd};
  if (typed.size() > kNumberAnswerWidth) return {NumberAnswer::kInvalid};
  const int number = leading_int(typed);
  if (number <= 0) return {NumberAnswer::kInvalid};
  const auto index = static_cast<std::size_t>(number) - 1;
  if (index >= area_count) return {NumberAnswer::kOutOfRange};
  return {NumberAnswer::kArea, index};
}

}  // namespace dz
