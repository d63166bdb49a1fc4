#include "intake/orphan_job.hpp"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "area_files/add_new_areas.hpp"
#include "intake/damage_note.hpp"
#include "intake/parallel_scan.hpp"
#include "platform/colors.hpp"
#include "platform/host_path.hpp"
#include "station/area_line.hpp"
#include "station/echo_tag.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"
#include "station/station_lock.hpp"
#include "station/station_record.hpp"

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

// The areas Squish.Cfg defines already; none when it is missing (the update
// then reports the missing file itself). A Squish.Cfg that is there but
// cannot be read leaves its error: against an unread file no tag is new.
struct ConfiguredTags {
  NameSet all;
  NameSet not_echo;    // of NetArea, BadArea and DupeArea lines
  std::string unread;  // why Squish.Cfg could not be read
};

ConfiguredTags tags_in_squish_cfg(const RunContext& ctx) {
  const std::string path = ctx.file(StationFile::kSquishCfg);
  std::string text;
  if (Status st = ctx.fs.read_file(path, &text); !st) {
    if (ctx.fs.kind(path) == FileKind::kMissing) return {};
    return {{}, {}, std::move(st.error)};
  }
  ConfiguredTags tags{configured_tags(text), {}, {}};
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

// A base that is there and cannot be read is a failure; none at all is a
// station whose tosser has put nothing there yet.
void say_unreadable(const RunContext& ctx, const std::string& path, const std::string& why) {
  say_open_failed(ctx.con, path, why);
  report_failure(ctx, "Open " + path + " failed: " + why);
}

// The scan's result, and its line on damage (empty for a whole base, else
// written to the change log too, unless a dry run); nullopt when the base cannot be opened or
// read, said on the screen.
struct Scanned {
  ScanResult found;
  std::string damage;
};

std::optional<Scanned> scan(const RunContext& ctx, const std::string& path) {
  Console& con = ctx.con;
  const ResolvedPath bad = ctx.resolve(path);
  const FileKind kind = ctx.fs.kind(bad.host);
  if (!bad.ok || kind == FileKind::kMissing) {
    say_open_failed(con, path, "No such file: " + bad.host);
    return std::nullopt;
  }
  if (kind != FileKind::kRegular) {
    say_unreadable(ctx, path, bad.host + " is not a file");
    return std::nullopt;
  }

  con.textcolor(colors::kCyan);
  con.printf("Accessing %s ", path.c_str());
  con.out(".. scanning, please ");
  con.textcolor(colors::kWhite + colors::kBlink);
  con.cputs("wait ..");
  con.textcolor(colors::kLightCyan);
  con.flush();

  BaseScan result;
  auto open = [&](std::unique_ptr<FileReader>* r) { return ctx.fs.open_reader(bad.host, r); };
  if (Status scanned = scan_bad_base(open, &result, {.threads = ctx.host.usable_cpus()});
      !scanned) {
    say_unreadable(ctx, path, scanned.error);
    return std::nullopt;
  }
  // The base's name as it stands in the message directory.
  const std::string name = base_name(bad.host);
  Scanned out{std::move(result.found), damage_note(name, result.damage)};
  // Damage comes back on every run while the base stays as it is: logged,
  // never told, so an unattended run does not repeat it.
  if (!out.damage.empty() && !ctx.dry_run) log_untold(ctx, LogMark::kNote, out.damage);
  return out;
}

// With nobody at the keyboard the answer is Y, shown as if it had been typed.
char ask(const RunContext& ctx, std::string_view prompt) {
  if (!ctx.unattended) return ask_yes_no(ctx.con, prompt);
  ctx.con.out(prompt);
  ctx.con.cputs("Y");
  return 'Y';
}

// A dry run completes no record: it says which one waits for the next run.
// Returns whether one does.
bool say_waiting_records(const RunContext& ctx) {
  bool waiting = false;
  const auto say = [&](StationFile record, std::string_view what) {
    if (!station_record_exists(ctx, record)) return;
    ctx.con.printf("\n%s of %s was cut short; a run without --dry-run completes it.\n",
                   std::string(what).c_str(), std::string(kAreaFiles).c_str());
    waiting = true;
  };
  say(StationFile::kUpdateJournal, "An update");
  say(StationFile::kRemovalRecord, "A removal");
  return waiting;
}

// Returns 1 when the operator asks for the toss.
JobEnd ask_toss(const RunContext& ctx) {
  const char toss = ask(ctx, "\nProceed with message TOSS? y/n ");
  ctx.con.out("\n");
  if (toss == 'N') return 0;
  ctx.con.clrscr();
  return 1;
}

// The end of a run that found no new area, after text. A dry run waits for
// no key and returns whether a record waits. Otherwise a key wait and 0, or
// the toss question as after an update where this run completed an update
// cut short that added areas to Squish.Cfg.
JobEnd end_without_new_areas(const RunContext& ctx, std::string_view text, bool record_waits) {
  ctx.con.out(text);
  if (ctx.dry_run) {
    ctx.con.out("\n");
    return record_waits ? 1 : 0;
  }
  if (ctx.tally.areas_added) return ask_toss(ctx);
  wait_for_key(ctx.con, " Press ENTER to continue .. ");
  return 0;
}

// Asks for the update, makes it, and asks for the toss.
JobEnd update_and_toss(const RunContext& ctx, const NewAreaList& areas) {
  Console& con = ctx.con;
  // Keys typed before the question is shown must not answer it.
  con.drop_typeahead();
  if (ask(ctx, "\nUpdate your ZUT configuration system? y/n ") == 'N') {
    con.printf("%s ", kDeclinedUpdateNote);
    if (ctx.tally.areas_added) return ask_toss(ctx);
    con.getch();
    return 0;
  }
  // A toss only helps once Squish.Cfg holds the new areas: otherwise the
  // messages would go straight back into the bad-message base.
  if (const AddOutcome added = add_new_areas(ctx, areas); added != AddOutcome::kAdded) {
    say_not_added(ctx, added);
    return ctx.tally.areas_added ? ask_toss(ctx) : 0;
  }
  return ask_toss(ctx);
}

}  // namespace

JobEnd run_orphan_scan(RunContext& ctx) {
  Console& con = ctx.con;
  const bool record_waits = ctx.dry_run && say_waiting_records(ctx);
  const std::optional<Scanned> scanned = scan(ctx, ctx.cfg.path_in(ctx.cfg.msg_dir(), "Bad.Sqd"));
  if (!scanned) return record_waits ? 1 : 0;
  const ScanResult& found = scanned->found;

  if (found.total == 0) {
    if (!scanned->damage.empty()) con.out("\n" + scanned->damage);
    return end_without_new_areas(ctx, "\n\nNOTHING TO DO!", record_waits);
  }

  con.out("\r");
  con.clreol();
  con.printf("\n%lld homeless messages found in BAD.SQD\n", found.total);
  if (!scanned->damage.empty()) con.out(scanned->damage + "\n");
  con.out("\n");

  // Tags come from other systems: only plausible echo tags that the station
  // does not define yet become new areas.
  const ConfiguredTags configured = tags_in_squish_cfg(ctx);
  if (!configured.unread.empty()) {
    const std::string why =
        "Squish.Cfg could not be read, so no area is listed as new: " + configured.unread;
    warn(con, why);
    log_change(ctx, LogMark::kFailure, why);
    wait_for_key(con, "\nPress ENTER to continue .. ");
    return 0;
  }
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

  if (areas.empty()) return end_without_new_areas(ctx, "\nNo new area to add.", record_waits);
  if (ctx.dry_run) {
    con.printf("\nA dry run: %zu new area%s would be added to %s; nothing was changed.\n",
               areas.size(), areas.size() == 1 ? "" : "s", std::string(kAreaFiles).c_str());
    return 1;
  }
  return update_and_toss(ctx, areas);
}

}  // namespace dz
