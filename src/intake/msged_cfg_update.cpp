#include "intake/msged_cfg_update.hpp"

#include "intake/config_words.hpp"
#include "intake/padded.hpp"

namespace dz {
namespace {

bool starts_run(std::string_view line) {
  return begins_with_nocase(line, "Squish e") || begins_with_nocase(line, "Squish l") ||
         begins_with_nocase(line, "Fido e") || begins_with_nocase(line, "Fido l");
}

bool continues_run(std::string_view line) {
  return begins_with_nocase(line, "Squish e") || begins_with_nocase(line, "Squish l") ||
         begins_with_nocase(line, "Fido ");
}

}  // namespace

std::string msged_area_line(const NewArea& area, std::string_view base, const Settings& cfg) {
  const bool local = area.limit == kNonEcho;
  return std::string("Squish ") + (local ? "L " : "E ") + "\"" + pad_right(area.tag, 16) + " " +
         (local ? "Locl" : "Echo") + "\"  " + cfg.fpath + "\\" + pad_right(base, 10) + "  " +
         area.tag;
}

std::string_view msged_area_tag(std::string_view line) {
  std::string_view rest = line;
  next_word(rest);  // Squish or Fido
  next_word(rest);  // the type letter and its flags
  rest = skip_separators(rest);
  if (!rest.empty() && rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return {};
    rest = rest.substr(close + 1);
  } else {
    std::string_view after_title = rest;
    const std::string_view word = next_word(after_title);
    if (word.find_first_of("\\/:") == std::string_view::npos) rest = after_title;
  }
  if (next_word(rest).empty()) return {};
  return next_word(rest);
}

ConfigUpdate msged_cfg_with(std::string_view old_text, const std::vector<NewArea>& areas,
                            const std::vector<std::string>& bases, const Settings& cfg) {
  std::vector<std::string> lines;
  lines.reserve(areas.size());
  for (std::size_t i = 0; i < areas.size(); ++i) {
    lines.push_back(msged_area_line(areas[i], bases.at(i), cfg));
  }
  const AreaRunRules rules{starts_run, continues_run, [&areas](std::string_view line) {
                             const std::string_view tag = msged_area_tag(line);
                             if (tag.empty()) return false;
                             for (const NewArea& a : areas) {
                               if (same_name(tag, a.tag)) return true;
                             }
                             return false;
                           }};
  return with_area_lines(old_text, rules, lines);
}

}  // namespace dz
