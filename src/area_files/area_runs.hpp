// The common shape of the Squish.Cfg and Msged.Cfg updates: the file's runs
// of area lines are filtered (a line defining a new area is left out) and the
// new lines go in once, behind the first run, or at the end of a file that
// has no run yet. Text in, text out; no I/O.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

struct ConfigUpdate {
  std::string text;
  bool added = false;  // the new lines were written
};

struct AreaRunRules {
  std::function<bool(std::string_view line)> starts_run;
  std::function<bool(std::string_view line)> continues_run;
  std::function<bool(std::string_view line)> defines_new_area;
};

// Lines outside the runs, and the kept lines within them, are copied byte for
// byte with their own ends; each new line (given without a line end) ends
// with the file's line end, or with if_empty in a file without text. When the new lines close the
// file and its last line has no line end, that line gets the file's line end first. An empty
// new_lines gives the text unchanged. Bytes from a Ctrl-Z on stay behind the
// rebuilt text as they were.
ConfigUpdate with_area_lines(std::string_view old_text, const AreaRunRules& rules,
                             const std::vector<std::string>& new_lines, std::string_view if_empty);

}  // namespace dz
