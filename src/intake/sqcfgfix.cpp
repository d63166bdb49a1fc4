#include "intake/sqcfgfix.hpp"

#include "intake/short_names.hpp"
#include "intake/squish_cfg_update.hpp"
#include "platform/file_rewrite.hpp"
#include "platform/program_exit.hpp"
#include "shell/console_helpers.hpp"

namespace dz {

namespace {

[[noreturn]] void cannot_continue(Console& con, const std::string& why) {
  chirp(con);
  con.textcolor(12);
  con.cprintf("\n\r%s .. Cannot continue process!\n\r", why.c_str());
  con.out("\nPress ENTER to continue .. ");
  con.getch();
  leave(0);
}

// Stems of the message-base files already in the message-base directory, so
// that a new area never shares the files of an old one.
std::vector<std::string> stems_in_base_dir(Station& st) {
  ResolvedPath dir = resolve_dos_path(st.io.fs, st.env(), st.io.dir, st.cfg.fpath);
  std::vector<std::string> names;
  if (!dir.ok || !st.io.fs.list_dir(dir.host, &names)) return {};
  return message_base_stems(names);
}

// The base names of the new areas: never one of another area of the file or
// of files on disk, except the files of the definition a new line replaces.
std::vector<std::string> new_bases(const std::string& old, const std::vector<NewArea>& alist,
                                   const std::vector<std::string>& stems) {
  std::vector<std::string> taken = taken_base_names(old, alist);
  std::vector<std::string> replaced = taken_base_names(old, {});
  std::erase_if(replaced, [&](const std::string& b) { return has_name(taken, b); });
  for (const std::string& stem : stems) {
    if (!has_name(replaced, stem)) taken.push_back(stem);
  }
  ShortNames names(taken);
  return base_names_for(names, alist);
}

}  // namespace

void sqcfgfix(Station& st) {
  Console& con = st.con();
  con.out("\n");
  std::string live = st.file("squish.cfg");
  if (st.io.fs.kind(live) != FileKind::kRegular) {
    chirp(con);
    con.textcolor(12);
    con.cputs("\n\rWARNING: Couldn't open Squish.Cfg .. Cannot continue process!\n\r");
    con.out("\nPress ENTER to continue .. ");
    con.getch();
    leave(0);
  }
  con.printf("default Message Base limiter = %s\n", st.cfg.mlim.c_str());
  con.out("Adding Orphan areas to your Squish.Cfg");

  std::vector<std::string> stems = stems_in_base_dir(st);
  auto build = [&](const std::string& old) -> std::optional<std::string> {
    st.bases = new_bases(old, st.alist, stems);
    SquishUpdate update = squish_cfg_with(old, st.alist, st.bases, st.cfg);
    if (!update.added) return std::nullopt;
    return update.text;
  };
  RewriteResult r = rewrite_file(st.io.fs, live, st.file("squish.bak"), build);
  if (r.outcome == RewriteResult::kFailed) {
    cannot_continue(con, "Squish.Cfg is unchanged: " + r.error);
  }
  warn(con, r.error);  // in place, but its directory may not be on disk yet
  con.out(" - Squish.Cfg editing complete!");
}

}  // namespace dz
