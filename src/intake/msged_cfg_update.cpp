/*
 * Builds the Squish area lines for new areas and places them in the text of Msged.Cfg.
 * msged_cfg_with makes one line per area, then hands with_area_lines the rules that tell which
 * lines start a run of area lines, which continue it and which already name a new tag. Those rules
 * read a line only up to its comment, so a commented-out area line counts as no area.
 */
#include "intake/msged_cfg_update.hpp"

#include "station/area_line.hpp"
#include "station/config_words.hpp"
#include "station/padded.hpp"

namespace dz {
namespace {

// The line as Msged reads it: from ";" on a comment, even inside quotes, and
// blanks and tabs before the keyword ignored.
std::string_view without_comment(std::string_view line) {
  // Without a ";" find gives npos, and substr then returns the whole line.
  return line.substr(0, line.find(';'));
}

struct AreaWords {
  bool squish = false, fido = false;
  char type = 0;  // first letter of the type word, upper case
};

AreaWords area_words(std::string_view line) {
  std::string_view rest = without_comment(line);
  AreaWords w;
  const std::string_view keyword = next_word(rest);
  w.squish = same_name(keyword, "Squish");
  w.fido = same_name(keyword, "Fido");
  const std::string_view type = next_word(rest);
  // Clearing bit 5 turns 'e' (0x65) into 'E' (0x45); a missing type word leaves 0, which fails
  // both run tests.
  if (!type.empty()) w.type = static_cast<char>(type[0] & ~0x20);
  return w;
}

bool echo_or_local(char type) {
  return type == 'E' || type == 'L';
}

bool starts_run(std::string_view line) {
  const AreaWords w = area_words(line);
  return (w.squish || w.fido) && echo_or_local(w.type);
}

// Any Fido area line continues a run.
bool continues_run(std::string_view line) {
  const AreaWords w = area_words(line);
  return (w.squish && echo_or_local(w.type)) || (w.fido && w.type != 0);
}

}  // namespace

std::string msged_area_line(const NewArea& area, std::string_view base, const Settings& cfg) {
  const bool local = area.limit == kNonEcho;
  return std::string("Squish ") + (local ? "L " : "E ") + "\"" + pad_right(area.tag, 16) + " " +
         (local ? "Locl" : "Echo") + "\"  " + cfg.msg_dir() + "\\" + pad_right(base, 10) + "  " +
         area.tag;
}

std::string_view msged_area_tag(std::string_view line) {
  std::string_view rest = without_comment(line);
  next_word(rest);  // Squish or Fido
  next_word(rest);  // the type letter and its flags
  rest = skip_separators(rest);
  if (!rest.empty() && rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return {};
    rest = rest.substr(close + 1);
  } else {
    // An unquoted title is taken as one word, and dropped only if it holds no backslash, slash or
    // colon. A word like C:\MAIL\NET is already the path, so rest stays in front of it.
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
    // at() throws when bases is shorter than areas, so no area gets a line with a missing base
    // name.
    lines.push_back(msged_area_line(areas[i], bases.at(i), cfg));
  }
  NameSet new_tags;
  for (const NewArea& a : areas) new_tags.insert(a.tag);
  const AreaRunRules rules{starts_run, continues_run, [&new_tags](std::string_view line) {
                             const std::string_view tag = msged_area_tag(line);
                             return !tag.empty() && new_tags.contains(tag);
                           }};
  return with_area_lines(old_text, rules, lines);
}

}  // namespace dz
