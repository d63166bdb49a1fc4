/*
 * Picks the tag and base name out of area lines by taking words off the front in turn. The keyword
 * comes off first, through one shared helper, so other lines give empty fields. Single fields are
 * views into the caller's text, while the list of tags holds copies.
 */
#include "intake/squish_cfg_lines.hpp"

#include <array>

#include "intake/config_words.hpp"
#include "platform/text_lines.hpp"

namespace dz {
namespace {

bool is_area_keyword(std::string_view word) {
  static constexpr std::array<std::string_view, 4> kKeywords = {"EchoArea", "NetArea", "BadArea",
                                                                "DupeArea"};
  for (std::string_view k : kKeywords) {
    if (same_name(word, k)) return true;
  }
  return false;
}

// The words after the area keyword, or empty when the line is no area line.
std::string_view after_keyword(std::string_view line) {
  std::string_view rest = line;
  if (!is_area_keyword(next_word(rest))) return {};
  return rest;
}

}  // namespace

bool is_echoarea_line(std::string_view line) {
  return begins_with_nocase(line, "EchoArea");
}

std::string_view area_tag(std::string_view line) {
  std::string_view rest = after_keyword(line);
  return next_word(rest);
}

std::vector<std::string> configured_tags(std::string_view squish_cfg_text) {
  std::vector<std::string> tags;
  for (const TextLine& l : split_lines(squish_cfg_text)) {
    const std::string_view tag = area_tag(l.body);
    if (!tag.empty()) tags.emplace_back(tag);
  }
  return tags;
}

bool defines_tag(std::string_view line, std::string_view tag) {
  if (!is_echoarea_line(line) || tag.empty()) return false;
  // The prefix test also passes "EchoAreas X", but area_tag is empty there and cannot match a
  // non-empty tag.
  return same_name(area_tag(line), tag);
}

std::string_view area_base_name(std::string_view line) {
  std::string_view rest = after_keyword(line);
  if (next_word(rest).empty()) return {};
  const std::string_view path = next_word(rest);
  // "C:\MSG\BAR" gives "BAR"; a path ending in a separator gives an empty name.
  const std::size_t sep = path.find_last_of("\\/");
  return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

}  // namespace dz
