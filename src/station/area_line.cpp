/*
 * Picks area lines apart as views, without copying their words. area_lines cuts the text into
 * lines, tries each with parse_area_line and notes where the hits lie; configured_tags gathers the
 * tags of those hits into a set. The text must outlive the views.
 */
#include "station/area_line.hpp"

#include <array>

#include "platform/dos_path.hpp"
#include "platform/text_lines.hpp"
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
    a.tag = next_word(rest);
    a.path = next_word(rest);
    // Other options are passed over. With "-$m200 -$m75" the first one wins.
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
  // C:\MAIL\Msg\FIDO gives FIDO; a path that ends in a separator gives an empty name.
  return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

std::vector<PlacedAreaLine> area_lines(std::string_view text) {
  std::vector<PlacedAreaLine> out;
  const std::vector<TextLine> lines = split_lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::optional<AreaLine> a = parse_area_line(lines[i].body);
    if (!a) continue;
    // The subtraction is valid only because the line bodies are views into text itself, not
    // copies.
    const auto offset = static_cast<std::size_t>(lines[i].body.data() - text.data());
    out.push_back({i, offset, lines[i].body, *a});
  }
  return out;
}

NameSet configured_tags(std::string_view squish_cfg_text) {
  NameSet tags;
  for (const PlacedAreaLine& l : area_lines(squish_cfg_text)) {
    if (!l.area.tag.empty()) tags.insert(l.area.tag);
  }
  return tags;
}

}  // namespace dz
