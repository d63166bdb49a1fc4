// The form both records of a change of the three area files share: a header
// line that names the change, then one entry per line, every line with its
// end. A record the write cut short inside a line is no record: only whole
// lines are believed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

// The header, then each entry, lines ending in eol.
std::string change_record_text(std::string_view header, const std::vector<std::string>& entries,
                               std::string_view eol);

// The entries (none empty), nullopt when the text does not start with the
// header's whole line or a later line is empty or has no end.
std::optional<std::vector<std::string_view>> change_record_entries(std::string_view text,
                                                                   std::string_view header);

}  // namespace dz
