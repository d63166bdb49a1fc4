/*
 * Splits an area line into keyword, tag, path and storage option, and gathers such lines or their
 * tags from a whole text. parse_area_line does the splitting; the list and set builders reach it
 * through for_each_area_line, which adds each line's place. The parsed views point into the
 * caller's text, which must outlive them, while the tag sets hold their own strings.
 */
#include "station/area_line.hpp"

#include <array>

#include "platform/dos_path.hpp"
#include "station/config_words.hpp"

namespace dz {
namespace {

struct Keyword {
  std::string_view word;
  AreaKind kind;
};

constexpr std::array<Keyword, 4> kKeywords = {{{"EchoArea", AreaKind::kEcho},
                                               {"NetArea", AreaKind::kNet},
                                               {"BadArea", AreaKind::kBad},
                                               {"DupeArea", AreaKind::kDupe}}};

}  // namespace

std::optional<AreaLine> parse_area_line(std::string_view line) {
  // Without a ";" find gives npos, and substr then keeps the whole line.
  std::string_view rest = line.substr(0, line.find(';'));
  const std::string_view keyword = next_word(rest);
  for (const Keyword& k : kKeywords) {
    if (!same_name(keyword, k.word)) continue;
    AreaLine a{k.kind, keyword, {}, {}, {}};
    // next_word gives an empty view once the line is used up, so a bare keyword still counts as an
    // area line, with tag and path empty.
    a.tag = next_word(rest);
    a.path = next_word(rest);
    // The first match wins: in "EchoArea UNIX C:\Msg\UNIX -f -$m200 -$m75" the word -f is skipped
    // and the limit is -$m200.
    for (std::string_view w = next_word(rest); !w.empty(); w = next_word(rest)) {
      if (w.substr(0, 2) == "-$") {
        a.limit = w;
        break;
      }
    }
    return a;
  }
  return std::nullopt;
}

std::string_view base_name_of(std::string_view path) {
  const std::size_t sep = path.find_last_of("\\/");
  return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

std::vector<PlacedAreaLine> area_lines(std::string_view text) {
  std::vector<PlacedAreaLine> out;
  for_each_area_line(text, [&](const PlacedAreaLine& l) { out.push_back(l); });
  return out;
}

NameSet configured_tags(std::string_view squish_cfg_text) {
  NameSet tags;
  for_each_area_line(squish_cfg_text, [&](const PlacedAreaLine& l) {
    if (!l.area.tag.empty()) tags.insert(l.area.tag);
  });
  return tags;
}

NameSet configured_tags(std::string_view squish_cfg_text, const NameSet& among) {
  NameSet tags;
  for_each_area_line(squish_cfg_text, [&](const PlacedAreaLine& l) {
    // The tag is kept as the text spells it, which may differ in case from the spelling in among.
    if (!l.area.tag.empty() && among.contains(l.area.tag)) tags.insert(l.area.tag);
  });
  return tags;
}

}  // namespace dz
