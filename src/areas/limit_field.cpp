#include "areas/limit_field.hpp"

#include <algorithm>

#include "station/area_line.hpp"
#include "station/config_words.hpp"

namespace dz {
namespace {

// A bare -$ gets the field a fresh -$m option has: "-$m" and five blanks.
constexpr std::size_t kBareOptionWidth = 8;

bool digits_only(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> with_message_limit(std::string_view line, int limit) {
  const std::optional<AreaLine> area = parse_area_line(line);
  if (!area || area->limit.empty()) return std::nullopt;
  const std::string_view option = area->limit;
  const bool bare = option == "-$";
  if (!bare && (option.size() < 3 || (option[2] != 'm' && option[2] != 'M') ||
                !digits_only(option.substr(3)))) {
    return std::nullopt;
  }

  const auto start = static_cast<std::size_t>(option.data() - line.data());
  std::size_t end = start + option.size();
  while (end < line.size() && line[end] == ' ') ++end;
  std::size_t width = end - start;
  if (bare) width = std::max(width, kBareOptionWidth);

  std::string token = "-$";
  token += bare ? 'm' : option[2];
  if (limit > 0) token += std::to_string(limit);
  // A word or a comment right behind the blanks needs one blank before it.
  const bool followed = end < line.size() && !is_separator(line[end]);
  token.resize(std::max(width, token.size() + (followed ? 1 : 0)), ' ');

  std::string out(line.substr(0, start));
  out += token;
  out += line.substr(end);
  return out;
}

}  // namespace dz
