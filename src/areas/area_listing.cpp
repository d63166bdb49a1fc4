/*
 * Prints the area catalogue as numbered rows and hands that same catalogue back, so a caller can
 * turn a typed row number into an entry. Row text and paging decisions come from functions without
 * I/O; the display loop does the output and the key waits. The limits introduction comes before
 * the catalogue is read.
 */
#include "areas/area_listing.hpp"

#include <cstdio>

#include "station/prompts.hpp"

namespace dz {

std::string listing_row(std::size_t index, const CatalogueEntry& area, StationForm form) {
  const std::size_t sep = area.path.find_last_of(form == StationForm::kDos ? "\\" : "\\/");
  const std::string base = sep == std::string::npos ? std::string() : area.path.substr(sep + 1);
  // The first call only measures, so a base name over 15 characters lengthens the row instead of
  // being cut; both calls need identical arguments.
  const int size = std::snprintf(nullptr, 0, "\x04 %3zu  %-15s  %s\n", index + 1, base.c_str(),
                                 area.limit_shown.c_str());
  std::string row(static_cast<std::size_t>(size), '\0');
  std::snprintf(row.data(), row.size() + 1, "\x04 %3zu  %-15s  %s\n", index + 1, base.c_str(),
                area.limit_shown.c_str());
  return row;
}

bool pause_after_row(std::size_t index, std::size_t count) {
  // With 16 areas, index 15 passes the first two tests but 16 < 16 fails, so a pause and the end
  // prompt do not come back to back.
  return index > 14 && index % 15 == 0 && index + 1 < count;
}

bool end_prompt_wanted(ListingMode mode, std::size_t count) {
  return mode == ListingMode::kList || count > 10;
}

AreaCatalogue show_area_listing(RunContext& ctx, ListingMode mode) {
  Console& con = ctx.con;
  if (mode == ListingMode::kLimits) {
    con.out("\nCAREFULLY!  Record the area number of the area(s) for which you wish to\n");
    con.out("set a static message limit. You will be asked to supply the number of the\n");
    con.out("area and the maximum number of messages. A '0' leaves the area unbounded.\n");
    wait_for_key(con, "\nPress ENTER to continue .. ");
    // The prompt on row 7 is erased; the list follows the introduction.
    con.gotoxy(1, 7);
    con.clreol();
    con.gotoxy(1, 6);
  }
  std::optional<AreaCatalogue> read = read_area_catalogue(ctx);
  if (!read) con.cputs("\n\rAccess Failure!\n\r");
  // After a failed read the headings still appear, and callers get a size of 0.
  AreaCatalogue areas = read ? std::move(*read) : AreaCatalogue{};

  con.out("\n\r    #  EchoName  *  actual name may exceed 8 characters\n");
  con.out(std::string(15, '\xC4') + "      Static limit\n");
  for (std::size_t i = 0; i < areas.size(); ++i) {
    con.out(listing_row(i, areas[i], ctx.cfg.form));
    if (pause_after_row(i, areas.size())) {
      wait_for_key(con, "\nPress ENTER to continue .. ");
      con.out("\n\n");
    }
  }
  if (end_prompt_wanted(mode, areas.size())) {
    wait_for_key(con, "\nEnd of listing .. press ENTER ");
  }
  con.out("\n");
  return areas;
}

JobEnd run_area_listing(RunContext& ctx) {
  show_area_listing(ctx, ListingMode::kList);
  return 0;
}

}  // namespace dz
