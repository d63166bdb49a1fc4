// The record of an update of the three station files in progress: the new
// areas with their base names and limit choices, written durably to the
// station directory before the first rewrite and removed after the last.
// A run that finds it knows an update was cut short and completes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "station/new_area.hpp"
#include "station/run_context.hpp"

namespace dz {

// The journal's bare name in the station directory.
extern const char* const kJournalName;

struct PendingUpdate {
  NewAreaList areas;
  std::vector<std::string> bases;  // bases[i] for areas[i]
};

// One header line, then "<limit> TAB <base> TAB <tag>" per area, CR LF lines.
std::string journal_text(const PendingUpdate& update);
// nullopt when the text is not a journal of this program.
std::optional<PendingUpdate> parse_journal(std::string_view text);

Status write_journal(const RunContext& ctx, const PendingUpdate& update);
// nullopt when there is none; a journal that cannot be read is reported and
// removed.
std::optional<PendingUpdate> read_journal(const RunContext& ctx);
void remove_journal(const RunContext& ctx);

}  // namespace dz
