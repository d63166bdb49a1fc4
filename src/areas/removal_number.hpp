// The answer typed at the removal job's number prompt, read the way the C
// library's atoi reads a number (station/leading_number.hpp). Pure; areas are
// counted from 1 on the screen and returned 0-based.
#pragma once

#include <cstddef>
#include <string_view>

namespace dz {

// The answer field's width: a longer answer is refused as invalid. Five
// characters, or as many as the count of areas has digits, so that every
// area of a big station can be answered.
std::size_t number_answer_width(std::size_t area_count);

struct NumberAnswer {
  enum Kind {
    kEnd,         // an empty line: the input is complete
    kInvalid,     // no positive number, or longer than the field
    kOutOfRange,  // a number above the count of areas
    kArea,        // index holds the area, 0-based
  } kind;
  std::size_t index = 0;
};

NumberAnswer read_number_answer(std::string_view typed, std::size_t area_count);

}  // namespace dz
