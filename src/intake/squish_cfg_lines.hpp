// Reading single lines of the tosser's Squish.Cfg: which lines are area
// definitions, and their tag and message-base fields. Pure functions on one
// line (without its line end) or on the whole text; nothing here does I/O.
// Words are separated by blanks, tabs and stray CRs, as the tosser reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dz {

// The line begins with "EchoArea" in any letter case (its first 8 bytes).
bool is_echoarea_line(std::string_view line);

// The tag of an EchoArea, NetArea, BadArea or DupeArea line (keyword in any
// case, after optional leading blanks, followed by a blank or tab): the next
// word. Empty when the line is no such line or has no tag.
std::string_view area_tag(std::string_view line);

// The tags of every area line of the file (up to a Ctrl-Z), in file order.
std::vector<std::string> configured_tags(std::string_view squish_cfg_text);

// An EchoArea line whose tag field is tag, compared as a whole word without
// regard to case: never a part of a longer tag, of the path or of a comment.
bool defines_tag(std::string_view line, std::string_view tag);

// The base name of an area line's message base: the part of its path word
// (the word after the tag) after the last backslash or slash. Empty when the
// line is no area line or has no path.
std::string_view area_base_name(std::string_view line);

}  // namespace dz
