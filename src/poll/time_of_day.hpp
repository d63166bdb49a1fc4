// Times of day as the poll timer shows and compares them: "hh:mm:ss" taken
// from the C library's asctime text of the local time, and the check of a
// time typed into the schedule dialog. Pure.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace dz {

// "hh:mm:ss" of a local broken-down time.
std::string time_of_day(const std::tm& local);

// Whether the first five characters typed are a time 00:00 to 23:59 with
// two digits each side of the ":". Shorter text never is.
bool is_dialog_time(std::string_view typed);

}  // namespace dz
