// The path a send line gives the mailer. The setting DEZAZIV_FLOW_PATHS
// chooses its form: "dos" (the default) for a mailer that reads the
// station's DOS paths and maps its drives (binkd with ftrans lines), "host"
// for a native mailer that opens the line as it stands. Either way the line
// names the file as it is on disk, so that a mailer which matches names
// exactly finds it; a missing file sent anyway is named as typed. Also what
// a typed send name must be to go in a flow line at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "station/run_context.hpp"

namespace dz {

enum class FlowPathForm { kDos, kHost };

constexpr const char* kFlowPathsVariable = "DEZAZIV_FLOW_PATHS";
// The longest DOS path (MAXPATH, 80 with its terminating NUL) and the
// longest host path (PATH_MAX, 4096 with its NUL).
constexpr std::size_t kDosPathMax = 79;
constexpr std::size_t kHostPathMax = 4095;

// The form chosen by the setting's value: kDos when unset or empty; "dos"
// or "host" in any case; nullopt for anything else.
std::optional<FlowPathForm> flow_path_form(const std::optional<std::string>& value);

// How long a typed name to send may be: a DOS path, or a host path when the
// lines hold host paths.
std::size_t send_name_limit(FlowPathForm form);

// Why a typed name cannot be sent: one that begins with a blank or with a
// character the mailer reads as an instruction (^ # ~ -). Empty when it can.
std::string send_name_refusal(std::string_view name);

struct SendPath {
  bool found = false;  // the file exists (a regular file)
  std::string line;    // the path for the flow line
};

// The path for the send line of the typed DOS path.
SendPath send_path(const RunContext& ctx, FlowPathForm form, std::string_view typed);

}  // namespace dz
