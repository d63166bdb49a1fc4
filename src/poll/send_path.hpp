// The path a send line gives the mailer. The setting DEZAZIV_FLOW_PATHS
// chooses its form: "dos" (the default on a DOS-form station) for a mailer
// that reads the station's DOS paths and maps its drives (binkd with ftrans
// lines), "host" (the only form on a host-form station) for a native mailer
// that opens the line as it stands. Either way the line is a full path that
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

// The form chosen by the setting's value: "dos" or "host" in any case; when
// unset or empty, the form of the station's own paths; nullopt for anything
// else.
std::optional<FlowPathForm> flow_path_form(const std::optional<std::string>& value,
                                           StationForm station);

// How long a typed name to send may be: a DOS path, or a host path when the
// lines hold host paths.
std::size_t send_name_limit(FlowPathForm form);

// Why a typed name cannot be sent: one that begins with a blank or with a
// character the mailer reads as an instruction (^ # ~ -). Empty when it can.
std::string send_name_refusal(std::string_view name);

struct SendPath {
  bool found = false;   // the file exists (a regular file)
  std::string line;     // the path for the flow line
  std::string refusal;  // why the name cannot be sent (line is then empty)
};

// The path for the send line of the typed path: a DOS path, or with host
// lines also an absolute host path, taken from the host root as it stands.
// A name without a drive is taken from the station directory, whose DOS
// path is that of the drive that holds it (refused when none does).
SendPath send_path(const RunContext& ctx, FlowPathForm form, std::string_view typed);

}  // namespace dz
