// The maintenance block of MAIL.BAT written from the area catalogue: the
// pack, info, fix, re-index and set sections from ":sqp" to the last
// "goto sqmnt", one command per area, and the offer to delete the *.XX?
// files of the message-base directory. Text out; no I/O.
#pragma once

#include <string>
#include <string_view>

#include "station/area_catalogue.hpp"

namespace dz {

// os2 names the OS/2 utilities. Every line ends in eol.
std::string maintenance_block(const AreaCatalogue& areas, std::string_view msg_dir, bool os2,
                              std::string_view eol);

}  // namespace dz
