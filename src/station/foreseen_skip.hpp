// The reasons a station file will be passed over on purpose, known before a
// job changes anything: missing, write-protected, lines ending in CR alone.
// A job says them before its first change, so that the operator learns of a
// file left out before the others are touched. A file that cannot be read
// has no reason here: its step fails, and a later run completes it.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "station/run_context.hpp"

namespace dz {

struct Foreseen {
  std::optional<std::string> skip;  // the reason; nullopt when the file is to be changed
  std::optional<std::string> text;  // the file's text, where it was read
};

Foreseen foreseen_skip(const RunContext& ctx, StationFile file);

// "<shown> will be left as it is: <reason>." as a warning line.
void say_foreseen_skip(Console& con, std::string_view shown, std::string_view reason);

// Says it for each of files that will be passed over.
void say_foreseen_skips(const RunContext& ctx, std::initializer_list<StationFile> files);

}  // namespace dz
