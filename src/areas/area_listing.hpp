// The area listing: one numbered row per echo area of the catalogue, with
// its base name and its storage option, page by page on standard output.
// The whole of the -l job, and the first screen of -s, -a and -x, which use
// the row numbers it shows.
#pragma once

#include <cstddef>
#include <string>

#include "station/area_catalogue.hpp"
#include "station/job_end.hpp"
#include "station/run_context.hpp"

namespace dz {

enum class ListingMode { kList, kLimits, kAdd, kRemove };

// "\x04 %3d  %-15s  %s\n": the diamond, the 1-based number, the base name
// (the part of the path after its last backslash, or on a host-form station
// its last backslash or slash; empty without one; a longer name is shown
// whole) and the option token.
std::string listing_row(std::size_t index, const CatalogueEntry& area, StationForm form);

// Whether the listing pauses after the row with this 0-based index: after
// rows 16, 31, 46, ... (the first page 16 rows, then 15), never after the last.
bool pause_after_row(std::size_t index, std::size_t count);

// Whether the end-of-listing prompt follows: always in the -l mode, else
// only above 10 areas.
bool end_prompt_wanted(ListingMode mode, std::size_t count);

// Reads the catalogue and lists it; in the -s mode the introduction and its
// key wait come first. A missing Squish.Cfg gives "Access Failure!" and an
// empty list. Returns the catalogue listed.
AreaCatalogue show_area_listing(RunContext& ctx, ListingMode mode);

// The -l job.
JobEnd run_area_listing(RunContext& ctx);

}  // namespace dz
