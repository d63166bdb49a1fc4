// The Squish.Cfg side of adding new areas: the EchoArea line of a new area,
// and the new text of the file with those lines behind its first run of
// EchoArea lines (or at its end when it has none). Text in, text out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "area_files/area_runs.hpp"
#include "area_files/update_plan.hpp"
#include "station/settings.hpp"

namespace dz {

// "EchoArea  <tag>  <msg dir>\<base>" (a host path on a host-form station) with the tag padded to
// 11 and the base to 8, then the limit part: default "  <limit option> <link address>", static "
// -$m<n> <link address>" (n padded to 3), no size "  -$m    <link address>", non-echo "  -$"; the
// address right-aligned in 10. Without line end.
std::string echoarea_line(const PlannedArea& planned, const Settings& cfg);

// Every run of EchoArea lines (indented or not, as the tosser reads them)
// loses the lines that define a new area; the new lines follow the first
// run, or end the file when it has no EchoArea line.
ConfigUpdate squish_cfg_with(std::string_view old_text, const UpdatePlan& plan,
                             const Settings& cfg);

}  // namespace dz
