/*
 * Judges names byte by byte before they become words in the station's files. plausible_echo_tag is
 * the strict check, and trimmed_tag asks it whether the form without blanks may replace the tag;
 * operator_name_ok refuses much less. escape_tag only changes how a tag is shown.
 */
#include "station/echo_tag.hpp"

namespace dz {

namespace {

constexpr std::string_view kForbiddenInTag = "\\/:*?\"<>|%&^;,=$`";
constexpr std::string_view kForbiddenInName = ";,\"%";

// Bytes from 0x80 up pass here, so an operator's name may hold them while a tag may not.
bool is_control_or_blank(unsigned char c) {
  return c <= 0x20 || c == 0x7F;
}

}  // namespace

bool plausible_echo_tag(std::string_view tag) {
  if (tag.empty() || tag.size() > kMaxTagLength) return false;
  if (tag.front() == '+' || tag.front() == '-' || tag.front() == '.') return false;
  for (char ch : tag) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 33 || c > 126) return false;
    if (kForbiddenInTag.find(ch) != std::string_view::npos) return false;
  }
  return true;
}

std::string_view trimmed_tag(std::string_view tag) {
  if (tag.empty() || (tag.front() != ' ' && tag.back() != ' ')) return tag;
  const std::size_t first = tag.find_first_not_of(' ');
  // A tag of blanks alone has no inner form to test.
  if (first == std::string_view::npos) return tag;
  const std::size_t last = tag.find_last_not_of(' ');
  const std::string_view inner = tag.substr(first, last - first + 1);
  return plausible_echo_tag(inner) ? inner : tag;
}

std::string escape_tag(std::string_view raw) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(raw.size());
  for (char ch : raw) {
    // Unsigned, so that the two table indexes below stay within 0 to 15: byte 0xE9 takes digits 14
    // and 9 and gives \xE9.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x21 && c <= 0x7E) {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

bool operator_name_ok(std::string_view name) {
  if (name.empty() || name.size() > kMaxTagLength) return false;
  if (name.front() == '-' || name.front() == '/') return false;
  for (char ch : name) {
    if (is_control_or_blank(static_cast<unsigned char>(ch))) return false;
    if (kForbiddenInName.find(ch) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace dz
