#include "intake/orphan_job.hpp"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "area_files/add_new_areas.hpp"
#include "intake/parallel_scan.hpp"
#include "platform/colors.hpp"
#include "station/area_line.hpp"
#include "station/echo_tag.hpp"
#include "station/prompts.hpp"

namespace dz {

const char* const kDeclinedUpdateNote =
    "\n\nNOTE:\n"
    "Your SQUISH and MSGED configuration files need to be updated with new message\n"
    "areas. Also The MAIL.BAT needs to be changed to \"see\" these new areas for it\n"
    "to be able to call maintenance functions on them.\n"
    "\n"
    "If you do not allow DEZAZIV to do this, you should either delete the file\n"
    "named BAD.SQD or manually edit the above files so these messages can be\n"
    "properly transfered to an appropriate area..\n";

namespace {

void say_open_failed(Console& con, const std::string& path, const std::string& why) {
  con.textcolor(colors::kLightRed);
  con.cprintf("\n\r\aOpen %s failed!\n\r", path.c_str());
  con.cprintf("%s\n\r", why.c_str());
}

// The areas Squish.Cfg defines already; none when it cannot be read (the
// update then reports the missing file itself).
struct ConfiguredTags {
  NameSet all;
  NameSet not_echo;  // of NetArea, BadArea and DupeArea lines
};

ConfiguredTags tags_in_squish_cfg(const RunContext& ctx) {
  std::string text;
  if (!ctx.fs.read_file(ctx.file(StationFile::kSquishCfg), &text)) return {};
  ConfiguredTags tags{configured_tags(text), {}};
  for (const PlacedAreaLine& l : area_lines(text)) {
    if (l.area.kind != AreaKind::kEcho && !l.area.tag.empty()) tags.not_echo.insert(l.area.tag);
  }
  return tags;
}

// head, then each tag after a blank, in lines of at most 79 columns; a tag
// that does not fit starts the next line, indented.
void list_wrapped(Console& con, const std::string& head, const std::vector<std::string>& tags) {
  constexpr std::size_t kWidth = 79;
  std::string line = head;
  for (const std::string& tag : tags) {
    if (line.size() + 1 + tag.size() > kWidth && line.size() > 1) {
      con.out(line);
      con.out("\n");
      line.assign(1, ' ');
    }
    line.append(1, ' ').append(tag);
  }
  con.out(line);
  con.out("\n");
}

// nullopt when the base cannot be opened or read, said on the screen.
std::optional<ScanResult> scan(const RunContext& ctx, const std::string& path) {
  Console& con = ctx.con;
  const ResolvedPath bad = ctx.resolve(path);
  const FileKind kind = ctx.fs.kind(bad.host);
  if (!bad.ok || kind == FileKind::kMissing) {
    say_open_failed(con, path, "No such file: " + bad.host);
    return std::nullopt;
  }
  if (kind != FileKind::kRegular) {
    say_open_failed(con, path, bad.host + " is not a file");
    return std::nullopt;
  }

  con.textcolor(colors::kCyan);
  con.printf("Accessing %s ", path.c_str());
  con.out(".. scanning, please ");
  con.textcolor(colors::kWhite + colors::kBlink);
  con.cputs("wait ..");
  con.textcolor(colors::kLightCyan);
  con.flush();

  ScanResult result;
  auto open = [&](std::unique_ptr<FileReader>* r) { return ctx.fs.open_reader(bad.host, r); };
  if (Status scanned = scan_bad_base(open, &result); !scanned) {
    say_open_failed(con, path, scanned.error);
    return std::nullopt;
  }
  return result;
}

// With nobody at the keyboard the answer is Y, shown as if it had been typed.
char ask(const RunContext& ctx, std::string_view prompt) {
  if (!ctx.unattended) return ask_yes_no(ctx.con, prompt);
  ctx.con.out(prompt);
  ctx.con.cputs("Y");
  return 'Y';
}

}  // namespace

JobEnd run_orphan_scan(RunContext& ctx) {
  Console& con = ctx.con;
  const std::optional<ScanResult> scanned =
      scan(ctx, ctx.cfg.path_in(ctx.cfg.msg_dir(), "Bad.Sqd"));
  if (!scanned) return 0;
  const ScanResult& found = *scanned;

  if (found.total == 0) {
    wait_for_key(con, "\n\nNOTHING TO DO! Press ENTER to continue .. ");
    return 0;
  }

  con.out("\r");
  con.clreol();
  con.printf("\n%lld homeless messages found in BAD.SQD\n\n", found.total);

  // Tags come from other systems: only plausible echo tags that the station
  // does not define yet become new areas.
  const ConfiguredTags configured = tags_in_squish_cfg(ctx);
  NewAreaList areas;
  std::vector<std::string> refused, known, not_echo;
  for (const std::string& tag : found.tags) {
    if (!plausible_echo_tag(tag)) {
      refused.push_back(tag);
    } else if (configured.not_echo.contains(tag)) {
      not_echo.push_back(tag);  // an EchoArea line for it would be a second definition
    } else if (configured.all.contains(tag)) {
      known.push_back(tag);
    } else {
      // The scanner keeps each tag once, in its first spelling, as the list wants.
      areas.push_back({tag, AreaLimit::standard()});
    }
  }
  for (std::size_t i = 0; i < areas.size(); ++i) {
    con.printf("* NewArea %zu = %s\n", i + 1, areas[i].tag.c_str());
  }
  for (const std::string& tag : refused) {
    con.printf("* Refused: %s (not a plausible echo tag)\n", escape_tag(tag).c_str());
  }
  if (!known.empty()) list_wrapped(con, "* Already in Squish.Cfg:", known);
  if (!not_echo.empty()) {
    list_wrapped(con, "* NetArea, BadArea or DupeArea; their messages stay in BAD.SQD:", not_echo);
  }

  if (areas.empty()) {
    wait_for_key(con, "\nNo new area to add. Press ENTER to continue .. ");
    return 0;
  }

  // Keys typed before the question is shown must not answer it.
  con.drop_typeahead();
  if (ask(ctx, "\nUpdate your ZUT configuration system? y/n ") == 'N') {
    con.printf("%s ", kDeclinedUpdateNote);
    con.getch();
    return 0;
  }
  // A toss only helps once Squish.Cfg holds the new areas: otherwise the
  // messages would go straight back into the bad-message base.
  if (const AddOutcome added = add_new_areas(ctx, areas); added != AddOutcome::kAdded) {
    say_not_added(ctx, added);
    return 0;
  }
  const char toss = ask(ctx, "\nProceed with message TOSS? y/n ");
  con.out("\n");
  if (toss == 'N') return 0;
  con.clrscr();
  return 1;
}

}  // namespace dz
