/*
 * Converts between the text of a schedule list and its entries, in memory only.
 */
#include "poll/schedule_file.hpp"

#include "platform/text_lines.hpp"

namespace dz {

ScheduleList parse_schedule(std::string_view text) {
  ScheduleList list;
  for (const TextLine& line : split_lines(text)) {
    // Tested before the append, so a list of exactly 20 lines is not marked as cut; the 21st line
    // marks it.
    if (list.entries.size() == kMaxEntries) {
      list.cut = true;
      break;
    }
    list.entries.emplace_back(line.body.substr(0, kEntryWidth));
  }
  return list;
}

std::string schedule_text(const std::vector<std::string>& entries, std::string_view eol) {
  std::string text;
  for (const std::string& e : entries) text.append(e).append(eol);
  return text;
}

}  // namespace dz
