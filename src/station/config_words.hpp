// Words of a configuration line as the station's tools read them: separated
// by blanks, tabs and stray CRs (a CR that is no part of a CR LF line end
// stays in the line, and the tools read it as white space); keywords and
// labels compared without regard to case.
#pragma once

#include <string_view>

#include "platform/dos_path.hpp"

namespace dz {

inline bool is_separator(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

inline std::string_view skip_separators(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && is_separator(s[i])) ++i;
  return s.substr(i);
}

// The first word of s after leading separators; s is left holding what follows.
inline std::string_view next_word(std::string_view& s) {
  s = skip_separators(s);
  std::size_t i = 0;
  while (i < s.size() && !is_separator(s[i])) ++i;
  const std::string_view word = s.substr(0, i);
  s = s.substr(i);
  return word;
}

inline bool begins_with_nocase(std::string_view line, std::string_view prefix) {
  return line.size() >= prefix.size() && same_name(line.substr(0, prefix.size()), prefix);
}

}  // namespace dz
