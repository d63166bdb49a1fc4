// One line of Msged.Cfg read as Msged reads it: text from ";" on a comment
// (even inside quotes), blanks and tabs before the keyword ignored, words
// split at blanks, tabs and stray CRs. Every reader of Msged area lines (the
// appender, the configured-tag check, removal) goes through it. Pure; views
// point into the line.
#pragma once

#include <string_view>

namespace dz {

struct MsgedLine {
  enum Keyword { kNone, kSquish, kFido } keyword = kNone;
  char type = 0;            // first letter of the type word, upper case; 0 without one
  std::string_view fields;  // what follows the type word, the comment cut off

  // A Squish or Fido line of an echo (E) or local (L) area.
  bool echo_or_local() const { return keyword != kNone && (type == 'E' || type == 'L'); }
};

MsgedLine read_msged_line(std::string_view line);

// The tag field of a Msged area line: the word behind the path, which
// follows the type letter and the title (quoted, a single unquoted word, or
// absent when the word after the type letter holds a \ / or :). Empty when
// there is none.
std::string_view msged_area_tag(std::string_view line);

}  // namespace dz
