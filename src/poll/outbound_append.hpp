// Appending a line to one of a node's files in the outbound directory (its
// flow file or its request file), under the node's busy flag. Files are only
// ever appended to, never rewritten: the mailer's own marks in them stay.
// Paths are the DOS paths of Zut.Cfg; an empty outbound setting is the root.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "poll/flag_files.hpp"
#include "station/run_context.hpp"

namespace dz {

struct OutboundAppend {
  enum Kind { kDone, kBusy, kFailed } kind = kDone;
  std::string error;    // kFailed: why, in plain words
  std::string warning;  // the busy flag could not be removed afterwards
};

// The DOS path of a file in the outbound directory.
std::string outbound_dos_path(const Settings& cfg, std::string_view file_name);

// Appends line (nothing, for an empty line: the file is only created) to
// base_name + extension; on_wait runs when the node is found busy at first.
OutboundAppend append_in_outbound(const RunContext& ctx, FlagFiles& flags,
                                  std::string_view base_name, std::string_view extension,
                                  std::string_view line, const std::function<void()>& on_wait);

}  // namespace dz
