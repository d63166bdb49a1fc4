// The limit editor's pass over Squish.Cfg: the chosen areas, in file order,
// are looked for one after the other in a single forward pass, and each one's
// own line gets its new limit. A line is an area's own only when it is an
// EchoArea line whose path is the area's path, whole and without regard to
// case (a longer path or a comment that holds it is another line). Pure: the
// new text, the report the operator reads, as text, and what changed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "station/area_catalogue.hpp"

namespace dz {

// One entry as the operator typed it: a 0-based catalogue index and a limit
// (0 for an unbounded area).
struct TypedLimit {
  std::size_t index;
  int limit;
};

struct LimitChoice {
  std::size_t index;  // in the catalogue; shown as index + 1
  std::string path;
  int limit;
};

// One choice per area, with the limit typed last for it, in catalogue order
// (the file order of the EchoArea lines, which the pass relies on).
std::vector<LimitChoice> merge_choices(const AreaCatalogue& areas,
                                       const std::vector<TypedLimit>& typed);

// A line whose storage option the pass changed: its tag and the option before
// and after.
struct LimitChange {
  std::string tag;
  std::string old_option;  // empty when the line had none
  std::string new_option;

  bool operator==(const LimitChange&) const = default;
};

struct LimitPass {
  std::string text;         // the whole new text, byte for byte the old one elsewhere
  std::string report;       // per line looked at: "Searching", then "Matched!" or the refusal
  std::size_t lines = 0;    // lines read
  std::size_t found = 0;    // chosen areas whose line was found
  std::size_t changed = 0;  // lines whose text changed
  std::vector<LimitChange> changes;  // in file order, each line whose option differs
};

LimitPass set_limits(std::string_view text, const std::vector<LimitChoice>& chosen);

}  // namespace dz
