// Appending lines to a node's files in the outbound directory (its flow file
// and its request file) under one hold of the node's busy flag, so that the
// mailer sees all of them or none. Each file is written whole with its new
// line and synced before the flag goes (the mailer's own marks in it stay);
// when one file fails, those written before it are put back. A file that is
// a symbolic link is never written. Paths are in the station's form, as
// Zut.Cfg names them; an empty outbound setting is the root.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "poll/busy_flag.hpp"
#include "poll/flag_files.hpp"
#include "station/run_context.hpp"

namespace dz {

struct OutboundLine {
  std::string extension;  // ".flo", ".req", ...
  std::string line;       // empty: the file is only made
};

struct OutboundAppend {
  enum Kind { kDone, kBusy, kFailed } kind = kDone;
  std::size_t failed = 0;  // kFailed: the index of the line that failed
  std::string error;       // kFailed: why, in plain words
  std::string warning;     // the busy flag could not be removed afterwards
};

// The path of a file in the outbound directory, in the station's form.
std::string outbound_path(const Settings& cfg, std::string_view file_name);

// Appends each line, in order, to base_name + its extension.
OutboundAppend append_in_outbound(const RunContext& ctx, FlagFiles& flags,
                                  std::string_view base_name,
                                  const std::vector<OutboundLine>& lines,
                                  const BusyFlagEvents& events);

}  // namespace dz
