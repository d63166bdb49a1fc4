// What a run writes to the station's change log, and where the log is:
// dezaziv.log in the station directory, or the file DEZAZIV_LOG names (a host
// path, taken from the station directory when relative). Every job that
// changes a file calls log_change at the point of the change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "station/log_line.hpp"
#include "station/run_context.hpp"
#include "station/station_update.hpp"

namespace dz {

// The log's bare name in the station directory.
inline constexpr std::string_view kLogName = "dezaziv.log";

std::string change_log_path(const RunContext& ctx);

void log_change(const RunContext& ctx, LogMark mark, std::string_view text);
// Several entries of one step (the areas one rewrite added), in one write.
void log_changes(const RunContext& ctx, const std::vector<LogEntry>& entries);

// A station file that was not changed, with the reason: a note when it was
// left as it is on purpose, a failure when it could not be written; its
// rewrite's warning, as a failure, when it was changed. Nothing for a changed file without warning,
// or a missing one (its job says so in its own words).
void log_outcome(const RunContext& ctx, std::string_view shown_name, const UpdateOutcome& outcome);

}  // namespace dz
