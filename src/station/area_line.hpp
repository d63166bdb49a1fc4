// The one model of a Squish.Cfg area line, read as the tosser reads it:
// blanks and tabs before the keyword are ignored, words are split at blanks,
// tabs and stray CRs, and text from ";" on is a comment. Every reader of area
// lines (catalogue, appenders, configured-tag filter, listing, limits,
// removal) goes through parse_area_line. Pure; views point into the line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_lines.hpp"
#include "station/name_set.hpp"

namespace dz {

enum class AreaKind { kEcho, kNet, kBad, kDupe };

struct AreaLine {
  AreaKind kind;
  std::string_view keyword;  // as written
  std::string_view tag;      // empty when the line has none
  std::string_view path;     // message-base path (the word after the tag), may be empty
  // The first option word that begins "-$" (the storage option, e.g. -$m200),
  // or empty. Views into the line, so its offset is limit.data() - line.data().
  std::string_view limit;
};

// The line without its line end. nullopt when it is no area line (another
// keyword, a comment, blank).
std::optional<AreaLine> parse_area_line(std::string_view line);

// The part of a path after its last backslash or slash (the whole path when
// it has none).
std::string_view base_name_of(std::string_view path);

// An area line of a text with its place: the index of the line among the
// text's lines and the offset of the line's first byte in the text.
struct PlacedAreaLine {
  std::size_t index;
  std::size_t offset;
  std::string_view line;  // without the line end
  AreaLine area;
};

// Calls visit(const PlacedAreaLine&) for every area line of a text (up to
// a Ctrl-Z), in file order, without holding them all.
template <class Visit>
void for_each_area_line(std::string_view text, Visit&& visit) {
  std::size_t index = 0;
  for_each_line(text, [&](const TextLine& l) {
    if (const std::optional<AreaLine> a = parse_area_line(l.body)) {
      visit(
          PlacedAreaLine{index, static_cast<std::size_t>(l.body.data() - text.data()), l.body, *a});
    }
    ++index;
  });
}

// Every area line of a text (up to a Ctrl-Z), in file order.
std::vector<PlacedAreaLine> area_lines(std::string_view text);

// The tags of every area line of a Squish.Cfg text.
NameSet configured_tags(std::string_view squish_cfg_text);
// Those of them that are among tags.
NameSet configured_tags(std::string_view squish_cfg_text, const NameSet& among);

}  // namespace dz
