// The area catalogue read from Squish.Cfg (message-base path and "-$" option
// of every EchoArea line, in file order) and the maintenance block of
// MAIL.BAT written from it. Text in, text out; no I/O. Lines are whole lines
// however long, paths whole, and there is no cap on the number of areas.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/station.hpp"

namespace dz {

// One entry per line whose first 8 characters are "EchoArea" (any case) and
// that holds a colon. The entry text starts at the character before the
// first colon; the path is that text up to its first blank (code 32 only);
// the option is the token from "-$" up to the next blank, upper-cased and cut
// to 7 characters, or "n/a". The upper-casing runs from "-$" to the end of
// the entry text, so it reaches a path that holds "-$" as well.
std::vector<CatalogueEntry> parse_catalogue(std::string_view squish_cfg_text);

// The block from ":sqp" to its last "goto sqmnt": the pack, info, fix,
// re-index and set sections with one command per entry, and the offer to
// delete the *.XX? files in fpath. os2 names the OS/2 utilities. Every line
// ends in eol.
std::string maintenance_block(const std::vector<CatalogueEntry>& entries, std::string_view fpath,
                              bool os2, std::string_view eol);

}  // namespace dz
