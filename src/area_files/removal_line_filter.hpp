// The line filters that take removed areas out of the station's files: one
// for the area lines of Squish.Cfg and Msged.Cfg, one for the lines below the
// ":sqp" label of MAIL.BAT. An area is known by its message-base path alone,
// compared without regard to case; the PERSONAL area is never taken out.
// Pure: text in, text out, with the refusals the job is to show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dz {

// Whether the path is that of the operator's own mail area: it holds the
// word PERSONAL in any case. Such an area is never removed.
bool is_personal_area(std::string_view path);

struct FilteredText {
  std::string text;  // kept lines byte for byte, line ends included
  int dropped = 0;   // lines left out
  int refusals = 0;  // PERSONAL refusals to show
};

// Squish.Cfg and Msged.Cfg. A line is an area line when, after blanks and
// tabs and before any ";" comment, it begins with the word EchoArea, or with
// Squish or Fido followed by flags that begin with L or E. An EchoArea line
// goes when its path (the area-line model's) is one of paths; a Squish or
// Fido line when one of paths stands in it as a whole word. Every area line
// that holds PERSONAL earns one refusal for each PERSONAL path on the list
// before the one that drops it.
FilteredText without_area_lines(std::string_view text, const std::vector<std::string>& paths);

// MAIL.BAT. Lines up to and including the ":sqp" label stay; a line below it
// goes when one of paths stands in it as a whole word. Without the label the
// text stays as it is. One refusal when a PERSONAL path is on the list and a
// line follows the label.
FilteredText without_maintenance_lines(std::string_view text,
                                       const std::vector<std::string>& paths);

}  // namespace dz
