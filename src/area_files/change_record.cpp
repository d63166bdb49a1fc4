#include "area_files/change_record.hpp"

#include "platform/text_lines.hpp"

namespace dz {

std::string change_record_text(std::string_view header, const std::vector<std::string>& entries,
                               std::string_view eol) {
  std::string out(header);
  out += eol;
  for (const std::string& e : entries) out.append(e).append(eol);
  return out;
}

std::optional<std::vector<std::string_view>> change_record_entries(std::string_view text,
                                                                   std::string_view header) {
  std::vector<std::string_view> entries;
  bool first = true;
  bool whole = true;
  for_each_line(text, [&](const TextLine& l) {
    // A line without its end was cut off by the write: the record is not whole.
    if (l.end.empty() || (first ? l.body != header : l.body.empty())) whole = false;
    if (!first && whole) entries.push_back(l.body);
    first = false;
  });
  if (first || !whole) return std::nullopt;
  return entries;
}

}  // namespace dz
