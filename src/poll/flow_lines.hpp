// What the poll maker writes for the mailer: the flow file's extension per
// flavour key, the line of a send (with its after-transfer instruction) and
// the line of a request, each ending in CR LF. Pure; writing is the caller's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dz {

enum class AfterSend { kKeep, kTruncate, kDelete };

// ".clo", ".flo", ".hlo" or ".dlo" for the key C, N, H or D; nullopt else.
std::optional<std::string_view> flow_extension(char flavour_key);

// "#" (truncate) or "^" (delete) before the path, as typed, and CR LF.
std::string send_line(AfterSend after, std::string_view path);

// The requested name, as typed, and CR LF.
std::string request_line(std::string_view name);

// The bytes to append to a file holding old_text: the line, behind a line
// end of its own when old_text ends in the middle of a line.
std::string appended_line(std::string_view old_text, std::string_view line);

}  // namespace dz
