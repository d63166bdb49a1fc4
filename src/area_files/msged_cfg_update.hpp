// The Msged.Cfg side of adding new areas: the Squish area line of a new area,
// and the new text of the file with those lines behind its first run of
// Squish and Fido area lines. Text in, text out; the appender does the I/O.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "area_files/area_runs.hpp"
#include "area_files/update_plan.hpp"
#include "station/settings.hpp"

namespace dz {

// Squish E "<tag padded to 16> Echo"  <msg dir>\<base padded to 10>  <tag>;
// a non-echo area gets "L" and "Locl"; the path is a host path on a
// host-form station. Without line end.
std::string msged_area_line(const PlannedArea& planned, const Settings& cfg);

// Lines are read as Msged reads them: blanks and tabs before the keyword
// ignored, text from ";" on a comment. A run starts at a "Squish" or "Fido"
// line whose type word begins with E or L and goes on over such Squish lines
// and any Fido area line (any case). Every run loses the lines whose tag
// field is a new area's tag; the new lines follow the first run, or end the
// file when it has no run.
ConfigUpdate msged_cfg_with(std::string_view old_text, const UpdatePlan& plan, const Settings& cfg);

}  // namespace dz
