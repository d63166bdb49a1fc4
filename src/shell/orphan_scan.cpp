/*
 * Scans Bad.Sqd, sorts the tags found into new, known and refused, and on consent updates the
 * station's files from the new ones. The new areas are handed to the three update steps in
 * st.alist. Every path ends through leave: code 1 when the user agrees to a toss, otherwise 0.
 */
#include "shell/orphan_scan.hpp"

#include <cctype>
#include <memory>
#include <vector>

#include "intake/echo_tag.hpp"
#include "intake/mcfgfix.hpp"
#include "intake/parallel_scan.hpp"
#include "intake/sqcfgfix.hpp"
#include "intake/squish_cfg_lines.hpp"
#include "platform/program_exit.hpp"

namespace dz {

const char* const kAllWarn =
    "\n\nNOTE:\n"
    "Your SQUISH and MSGED configuration files need to be updated with new message\n"
    "areas. Also The MAIL.BAT needs to be changed to \"see\" these new areas for it\n"
    "to be able to call maintenance functions on them.\n"
    "\n"
    "If you do not allow DEZAZIV to do this, you should either delete the file\n"
    "named BAD.SQD or manually edit the above files so these messages can be\n"
    "properly transfered to an appropriate area..\n";

namespace {

// Shows the DOS name the station uses, then the reason, which may carry the host path.
[[noreturn]] void open_failed(Console& con, const std::string& dos, const std::string& why) {
  con.textcolor(12);
  con.cprintf("\n\r\aOpen %s failed!\n\r", dos.c_str());
  con.cprintf("%s\n\r", why.c_str());
  leave(0);
}

// The tags of every area Squish.Cfg defines already; empty when it cannot be read
// (the update then reports the missing file itself).
std::vector<std::string> tags_in_squish_cfg(Station& st) {
  std::string text;
  if (!st.io.fs.read_file(st.file("squish.cfg"), &text)) return {};
  return configured_tags(text);
}

// Missing files and non-files are told apart before reading, so each gets its own message; a path
// that failed to resolve is reported as missing.
ScanResult scan(Station& st, const std::string& dos) {
  Console& con = st.con();
  ResolvedPath bad = resolve_dos_path(st.io.fs, st.env(), st.io.dir, dos);
  FileKind kind = st.io.fs.kind(bad.host);
  if (!bad.ok || kind == FileKind::kMissing) open_failed(con, dos, "No such file: " + bad.host);
  if (kind != FileKind::kRegular) open_failed(con, dos, bad.host + " is not a file");

  con.textcolor(3);
  con.printf("Accessing %s ", dos.c_str());
  con.out(".. scanning, please ");
  con.textcolor(143);
  con.cputs("wait ..");
  con.textcolor(11);
  con.flush();

  ScanResult result;
  // The scanner gets a way to open readers instead of one open reader.
  auto open = [&](std::unique_ptr<FileReader>* r) { return st.io.fs.open_reader(bad.host, r); };
  if (Status scanned = scan_bad_base(open, &result); !scanned) open_failed(con, dos, scanned.error);
  return result;
}

}  // namespace

// Lower case counts as well; any other key prints the prompt again.
char ask_yes_no(Console& con, const char* prompt) {
  for (;;) {
    con.out(prompt);
    int key = std::toupper(con.getche());
    if (key == 'Y' || key == 'N') return static_cast<char>(key);
  }
}

// With fpath "C:\MAIL\Msg" the base is "C:\MAIL\Msg\Bad.Sqd".
void orphan_scan(Station& st) {
  Console& con = st.con();
  std::string dos = st.cfg.fpath + "\\Bad.Sqd";
  ScanResult found = scan(st, dos);

  // This counts messages, not tags; messages without a usable new tag are caught further down by
  // the empty list.
  if (found.total == 0) {
    con.out("\n\nNOTHING TO DO! Press ENTER to continue .. ");
    con.getch();
    leave(0);
  }

  // Returns to the start of the "scanning" line and wipes it.
  con.out("\r");
  con.clreol();
  con.printf("\n%lld homeless messages found in BAD.SQD\n\n", found.total);

  // Tags come from other systems: only plausible echo tags that the station
  // does not define yet become new areas.
  std::vector<std::string> configured = tags_in_squish_cfg(st);
  std::vector<std::string> refused, known;
  for (const std::string& tag : found.tags) {
    // Plausibility is tested first, so a refused tag is never listed as known and the known ones
    // can be printed unescaped.
    if (!plausible_echo_tag(tag)) {
      refused.push_back(tag);
    } else if (has_name(configured, tag)) {
      known.push_back(tag);
    } else {
      // The scanner keeps each tag once, in its first spelling, as the list wants.
      st.alist.push_back({tag, 0});
    }
  }
  for (std::size_t i = 0; i < st.alist.size(); ++i) {
    con.printf("* NewArea %zu = %s\n", i + 1, st.alist[i].tag.c_str());
  }
  for (const std::string& tag : refused) {
    // Refused tags may hold arbitrary bytes, so they are escaped before they reach the screen.
    con.printf("* Refused: %s (not a plausible echo tag)\n", escape_tag(tag).c_str());
  }
  if (!known.empty()) {
    con.out("* Already in Squish.Cfg:");
    for (const std::string& tag : known) con.printf(" %s", tag.c_str());
    con.out("\n");
  }

  if (st.alist.empty()) {
    con.out("\nNo new area to add. Press ENTER to continue .. ");
    con.getch();
    leave(0);
  }

  // Refusing leaves before any of the three files is changed.
  if (ask_yes_no(con, "\nUpdate your ZUT configuration system? y/n ") == 'N') {
    con.printf("%s ", kAllWarn);
    con.getch();
    leave(0);
  }
  // Squish.Cfg must be extended before mbatfix runs, because the Mail.Bat block is built from its
  // areas; the other way round the new areas would be missing from it.
  sqcfgfix(st);
  mcfgfix(st);
  mbatfix(st);
  char toss = ask_yes_no(con, "\nProceed with message TOSS? y/n ");
  con.out("\n");
  if (toss == 'Y') {
    con.clrscr();
    leave(1);
  }
  leave(0);
}

}  // namespace dz
