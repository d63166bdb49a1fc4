// The record of a removal of areas from the three station files in
// progress: the areas' paths, written durably to the station directory
// before the first file is changed and removed after the last rewrite. A run
// that finds it knows a removal was cut short and completes the rewrites.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "station/run_context.hpp"

namespace dz {

// One header line, then one path per line, lines ending in eol (the
// station's line end for a file the program creates).
std::string removal_record_text(const std::vector<std::string>& paths,
                                std::string_view eol = "\r\n");
// nullopt when the text is not a removal record of this program.
std::optional<std::vector<std::string>> parse_removal_record(std::string_view text);

Status write_removal_record(const RunContext& ctx, const std::vector<std::string>& paths);
void remove_removal_record(const RunContext& ctx);
// Removes the record once every pass is settled; otherwise keeps it for the
// next run to complete, and says so.
void finish_removal_record(const RunContext& ctx, bool settled);

// Completes the rewrites of a removal an earlier run left unfinished, if
// there is one (under the station lock); a record that cannot be read is
// reported and removed. False, with the reason said, when the lock is refused.
bool complete_interrupted_removal(const RunContext& ctx);

}  // namespace dz
