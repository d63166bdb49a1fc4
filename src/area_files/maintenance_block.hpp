// The maintenance block of MAIL.BAT written from the area catalogue: the
// pack, info, fix, re-index and set sections from ":sqp" to the last
// "goto sqmnt", one command per area, and the offer to delete the *.XX?
// files of the message-base directory. Text out; no I/O.
#pragma once

#include <string>
#include <string_view>

#include "station/area_catalogue.hpp"

namespace dz {

// bad_files is the pattern of those files with its directory, in the
// station's form ("C:\MAIL\Msg\*.XX?"); os2 names the OS/2 utilities.
// Every line ends in eol.
std::string maintenance_block(const AreaCatalogue& areas, std::string_view bad_files, bool os2,
                              std::string_view eol);

}  // namespace dz
