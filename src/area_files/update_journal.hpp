// The record of an update of the three station files in progress: the new
// areas with their base names and limit choices, written durably to the
// station directory before the first rewrite and removed after the last.
// A run that finds it knows an update was cut short and completes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "area_files/update_plan.hpp"
#include "station/run_context.hpp"

namespace dz {

// One header line, then "<limit> TAB <base> TAB <tag>" per area, lines ending
// in eol (the station's line end for a file the program creates);
// the limit is 0 for the default, the number of a static limit, -1 for no
// size and -2 for a local area.
std::string journal_text(const UpdatePlan& plan, std::string_view eol = "\r\n");
// nullopt when the text is not a journal of this program.
std::optional<UpdatePlan> parse_journal(std::string_view text);

// nullopt when there is none; a journal that cannot be read is reported and
// removed.
std::optional<UpdatePlan> read_journal(const RunContext& ctx);

}  // namespace dz
