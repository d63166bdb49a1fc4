// The area catalogue: the echo areas of Squish.Cfg in file order, each with
// its tag, its message-base path and its storage option as the listing shows
// it. Every EchoArea line with a path is an entry, however many there are;
// paths are kept whole. An area is shown to the operator as its index + 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "station/run_context.hpp"

namespace dz {

struct CatalogueEntry {
  std::string tag;
  std::string path;         // message-base path without extension, e.g. C:\MAIL\Msg\FIDO
  std::string limit_shown;  // the "-$" option in upper case, cut to 7 characters, or "n/a"
};

using AreaCatalogue = std::vector<CatalogueEntry>;

AreaCatalogue parse_catalogue(std::string_view squish_cfg_text);

// The catalogue of the station's Squish.Cfg; nullopt when the file is missing
// or cannot be read (the caller reports it in its own words).
std::optional<AreaCatalogue> read_area_catalogue(const RunContext& ctx);

}  // namespace dz
