// What the poll maker writes for the mailer: the flow file's extension per
// flavour key, the line of a send (with its after-transfer instruction) and
// the line of a request, each ending in the station's line end (CR LF in DOS
// form, LF in host form). Pure; writing is the caller's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dz {

enum class AfterSend { kKeep, kTruncate, kDelete };

// ".clo", ".flo", ".hlo" or ".dlo" for the key C, N, H or D; nullopt else.
std::optional<std::string_view> flow_extension(char flavour_key);

// "#" (truncate) or "^" (delete) before the path, as typed, and eol.
std::string send_line(AfterSend after, std::string_view path, std::string_view eol);

// The requested name, as typed, and eol.
std::string request_line(std::string_view name, std::string_view eol);

// The bytes to append to a file holding old_text: the line, behind a line
// end of its own (the one the line ends in) when old_text ends in the middle
// of a line.
std::string appended_line(std::string_view old_text, std::string_view line);

}  // namespace dz
