#include "areas/manual_entry.hpp"

#include <string>

#include "area_files/add_new_areas.hpp"
#include "areas/area_listing.hpp"
#include "areas/manual_suffix.hpp"
#include "station/area_line.hpp"
#include "station/echo_tag.hpp"
#include "station/prompts.hpp"

namespace dz {
namespace {

// The new-area list holds this many entries.
constexpr std::size_t kMaxNewAreas = 100;

// The tags Squish.Cfg defines already: a typed one would replace that
// area's definition by a default line. Empty when the file cannot be read
// (the update reports that itself).
NameSet defined_tags(const RunContext& ctx) {
  std::string text;
  if (ctx.fs.kind(ctx.file(StationFile::kSquishCfg)) != FileKind::kRegular ||
      !ctx.fs.read_file(ctx.file(StationFile::kSquishCfg), &text)) {
    return {};
  }
  return configured_tags(text);
}

// Typed areas until an empty line, a line of only a suffix, or a full list.
NewAreaList read_new_areas(Console& con, const NameSet& defined) {
  NewAreaList areas;
  NameSet typed;
  while (areas.size() < kMaxNewAreas) {
    con.printf("+ New Area #%zu _ ", areas.size() + 1);
    const std::string line = con.gets();
    if (line.empty()) break;
    if (line.size() > kMaxTagLength) {
      con.out("\aToo long ..  39 characters at most!\n");
      continue;
    }
    const TypedArea area = parse_typed_area(line);
    if (area.name.empty()) break;
    if (!area.limit) {
      con.out("\aNumber out of range ..  0 - 2147483647 only!\n");
      continue;
    }
    if (!operator_name_ok(area.name)) {
      con.out("\aAn area name holds no blank, ; , \" or % and starts with neither - nor /!\n");
      continue;
    }
    if (defined.contains(area.name)) {
      con.printf("\a%s is defined in Squish.Cfg already!\n", area.name.c_str());
      continue;
    }
    if (typed.contains(area.name)) {
      con.printf("\a%s is in the list already!\n", area.name.c_str());
      continue;
    }
    typed.insert(area.name);
    areas.push_back({area.name, *area.limit});
  }
  return areas;
}

}  // namespace

JobEnd run_manual_entry(RunContext& ctx) {
  Console& con = ctx.con;
  show_area_listing(ctx, ListingMode::kAdd);
  con.out("Carefully enter the exact area name you wish to install into your setup.\n");
  con.out("You may specify a NON-ECHO-AREA by appending an asterisk, ie MYMSGAREA*.\n");
  con.out("A static limit is defined by appending /#, /0 = (nosize)  ie MSGARA/500.\n");
  con.out("Press ENTER on an empty line when you are finished:\n\n");
  const NewAreaList areas = read_new_areas(con, defined_tags(ctx));
  if (areas.empty()) {
    con.out("\nNo Message area defined .. Input aborted ..");
    return 0;
  }
  con.drop_typeahead();
  if (ask_yes_no(con, "\nUpdate control files? y/n ") == 'Y') {
    const AddOutcome added = add_new_areas(ctx, areas);
    // An update that stopped at Squish.Cfg has had its key wait already.
    if (added != AddOutcome::kAdded) {
      say_not_added(ctx, added);
      return 0;
    }
  }
  wait_for_key(con, "\nPress ENTER to continue ... ");
  return 0;
}

}  // namespace dz
