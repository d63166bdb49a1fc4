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

// nullopt when there is none; a record that cannot be read is reported and
// removed.
std::optional<std::vector<std::string>> read_removal_record(const RunContext& ctx);

}  // namespace dz
