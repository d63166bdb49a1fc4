// Whether a station file is there, told apart from a directory that could
// not be searched for it: a file that is absent is passed over on purpose,
// while one that could not be looked for is a failed step that a later run
// completes.
#pragma once

#include <string>
#include <string_view>

#include "station/run_context.hpp"

namespace dz {

struct Presence {
  enum Kind { kPresent, kAbsent, kUnknown } kind = kPresent;
  std::string reason;  // kUnknown: why the directory could not be searched
};

// The file is found without regard to case.
Presence station_file_presence(const RunContext& ctx, StationFile file);

}  // namespace dz
