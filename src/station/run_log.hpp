// What a run tells besides its screen: the lines of the station's change log
// (dezaziv.log in the station directory, or the file DEZAZIV_LOG names, a
// host path taken from the station directory when relative), which are also
// the whole output of a run with nobody at the keyboard (Terminal::tell), and
// the failures that count against the end of a run without questions. Every
// job that changes a file calls log_change at the point of the change.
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

// The line goes to the log and is told: a change or a note as a change, a
// failure as a failure, which also counts against the run's end.
void log_change(const RunContext& ctx, LogMark mark, std::string_view text);
// Several entries of one step (the areas one rewrite added), in one write.
void log_changes(const RunContext& ctx, const std::vector<LogEntry>& entries);

// A line for the log alone, never told: what comes back on every run while
// its cause stays, or another run holding the station, which does the work.
void log_untold(const RunContext& ctx, LogMark mark, std::string_view text);

// A failure the screen has said in its own words that is no line of the log
// at the keyboard: it counts against the run's end, and a run with nobody at
// the keyboard logs it and tells it.
void report_failure(const RunContext& ctx, std::string_view text);

// A station file that was not changed, with the reason: a note when it was
// left as it is on purpose, a failure when it could not be written; its
// rewrite's warning, as a failure, when it was changed. Nothing for a changed file without warning,
// or a missing one (its job says so in its own words).
void log_outcome(const RunContext& ctx, std::string_view shown_name, const UpdateOutcome& outcome);

}  // namespace dz
