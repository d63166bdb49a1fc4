// Checks the tag and name rules on arbitrary bytes: the escaped form is
// printable ASCII and decodes back to the input; an accepted tag or name
// holds none of the characters that break a station file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "station/echo_tag.hpp"

namespace {

using namespace std::string_view_literals;
constexpr std::string_view kForbiddenTag = "\\/:*?\"<>|%&^;,=$` \t\r\n\0"sv;
constexpr std::string_view kForbiddenName = ";,\"% \t\r\n\0"sv;

void check(bool ok) {
  if (!ok) std::abort();
}

int hex(char c) {
  return c <= '9' ? c - '0' : c - 'A' + 10;
}

std::string unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
    } else if (s.at(i + 1) == '\\') {
      out += '\\';
      i += 1;
    } else {
      check(s.at(i + 1) == 'x');
      out += static_cast<char>(hex(s.at(i + 2)) * 16 + hex(s.at(i + 3)));
      i += 3;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);

  const std::string shown = dz::escape_tag(in);
  for (char c : shown) check(c >= 0x21 && c <= 0x7E);
  check(unescape(shown) == in);

  if (dz::plausible_echo_tag(in)) {
    check(!in.empty() && in.size() <= dz::kMaxTagLength);
    check(in.find_first_of(kForbiddenTag) == std::string_view::npos);
    check(in[0] != '+' && in[0] != '-' && in[0] != '.');
  }
  const std::string_view trimmed = dz::trimmed_tag(in);
  check(trimmed == in || dz::plausible_echo_tag(trimmed));

  if (dz::operator_name_ok(in)) {
    check(in.find_first_of(kForbiddenName) == std::string_view::npos);
    check(in[0] != '-' && in[0] != '/');
  }
  return 0;
}
