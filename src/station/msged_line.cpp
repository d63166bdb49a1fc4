/*
 * Parses Msged area lines in two steps: read_msged_line takes off the comment, keyword and type
 * word, and msged_area_tag works through the remaining fields to the tag.
 */
#include "station/msged_line.hpp"

#include "platform/dos_path.hpp"
#include "station/config_words.hpp"

namespace dz {

MsgedLine read_msged_line(std::string_view line) {
  std::string_view rest = line.substr(0, line.find(';'));
  MsgedLine m;
  const std::string_view keyword = next_word(rest);
  if (same_name(keyword, "Squish")) m.keyword = MsgedLine::kSquish;
  if (same_name(keyword, "Fido")) m.keyword = MsgedLine::kFido;
  const std::string_view type = next_word(rest);
  if (!type.empty())
    m.type = static_cast<char>(type[0] >= 'a' && type[0] <= 'z' ? type[0] - 32 : type[0]);
  m.fields = rest;
  return m;
}

std::string_view msged_area_tag(std::string_view line) {
  std::string_view rest = skip_separators(read_msged_line(line).fields);
  if (!rest.empty() && rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return {};
    rest = rest.substr(close + 1);
  } else {
    std::string_view after_title = rest;
    const std::string_view word = next_word(after_title);
    if (word.find_first_of("\\/:") == std::string_view::npos) rest = after_title;
  }
  // This call consumes the path, leaving the tag next.
  if (next_word(rest).empty()) return {};
  return next_word(rest);
}

}  // namespace dz
