// The poll schedule as the list file ZUTTIMER.LST holds it: one time of day
// per line. Reading takes every line as an entry (a blank line too, and a
// last line without a line end), the first kMaxEntries lines, each cut to
// kEntryWidth characters; nothing is validated. Writing gives one line per
// entry, each ending in the line end given. Pure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

constexpr std::size_t kMaxEntries = 20;
constexpr std::size_t kEntryWidth = 9;

struct ScheduleList {
  std::vector<std::string> entries;
  bool cut = false;  // the file had more than kMaxEntries lines
};

ScheduleList parse_schedule(std::string_view text);
std::string schedule_text(const std::vector<std::string>& entries, std::string_view eol);

}  // namespace dz
