// The words of each entry of the change log (log_line.hpp adds the mark and
// the time): what was added, removed, limited, polled or completed, and which
// run held the station. Pure, so the entries are tested as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "station/new_area.hpp"
#include "station/settings.hpp"

namespace dz {

// "Area UNIX added: base UNIX, limit -$m200".
std::string area_added_text(const NewArea& area, std::string_view base, const Settings& cfg);

// "Area UNIX removed (C:\MAIL\Msg\UNIX); files deleted: C:\MAIL\Msg\UNIX.SQD ..."
// or "; no files deleted"; the tag is "?" when Squish.Cfg did not name it.
std::string area_removed_text(std::string_view tag, std::string_view path,
                              const std::vector<std::string>& deleted);
// An area whose line is still in Squish.Cfg after the removal.
std::string area_not_removed_text(std::string_view tag, std::string_view path,
                                  const std::vector<std::string>& deleted);

// "Limit of UNIX changed: -$m200 to -$m75"; an area without a limit option
// has "none".
std::string limit_changed_text(std::string_view tag, std::string_view old_option,
                               std::string_view new_option);

// A line (or, for an empty line, just the file) written in the outbound
// directory: "Poll of 250/0 written: crash, C:\OUT\00fa0000.clo"; a send or a
// request names its line. The flavour is read from the extension as the
// mailer reads it.
std::string outbound_written_text(std::string_view node, std::string_view extension,
                                  std::string_view dos_path, std::string_view line);

// "Completed the <job> an earlier run cut short: <what>, <what>", job as
// "update of Squish.Cfg", what the areas of its record (tags or paths); the
// lines that run wrote for them may never have reached the log.
std::string cut_short_completed_text(std::string_view job, const std::vector<std::string>& what);

// "<files> are being updated by another run; nothing was changed".
std::string lock_held_text(std::string_view files);

}  // namespace dz
