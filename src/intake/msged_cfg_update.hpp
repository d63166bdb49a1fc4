// The Msged.Cfg side of adding new areas: the Squish area line of a new area,
// and the new text of the file with those lines behind its first run of
// Squish and Fido area lines. Text in, text out; the job does the I/O.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "intake/area_runs.hpp"
#include "shell/settings.hpp"
#include "shell/station.hpp"

namespace dz {

using MsgedUpdate = ConfigUpdate;

// Squish E "<tag padded to 16> Echo"  <fpath>\<base padded to 10>  <tag>;
// a non-echo area gets "L" and "Locl". Without line end.
std::string msged_area_line(const NewArea& area, std::string_view base, const Settings& cfg);

// The tag field of a Msged area line: the word behind the path, which
// follows the type letter and the title (quoted, a single unquoted word, or
// absent when the word after the type letter holds a \ / or :). Empty when
// there is none.
std::string_view msged_area_tag(std::string_view line);

// A run starts at a line beginning "Squish e", "Squish l", "Fido e" or
// "Fido l" and goes on over lines beginning "Squish e", "Squish l" or
// "Fido " (any case). Every run loses the lines whose tag field is a new
// area's tag; the new lines (bases[i] for areas[i]) follow the first run.
// No run at all: the text unchanged and nothing added.
ConfigUpdate msged_cfg_with(std::string_view old_text, const std::vector<NewArea>& areas,
                            const std::vector<std::string>& bases, const Settings& cfg);

}  // namespace dz
