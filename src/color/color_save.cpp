#include "color/color_save.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "color/prompt_text.hpp"
#include "platform/colors.hpp"
#include "platform/command_line.hpp"
#include "platform/keys.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"
#include "station/station_lock.hpp"
#include "station/station_update.hpp"

namespace dz {
namespace {

bool ask_save(Console& con) {
  // Keys typed before the question is shown must not write the file.
  con.drop_typeahead();
  for (;;) {
    put_text(con, kPromptAttr, "\n\rSave current color configuration? ");
    put_text(con, kPromptKeyAttr, "N");
    put_text(con, kPromptAttr, "/");
    put_text(con, kPromptKeyAttr, "Y ");
    con.textattr(kPromptAttr);
    const int k = read_answer_key(con);
    if (k == 'Y') return true;
    if (k == 'N' || k == key::kEnter || k == key::kEscape) return false;
  }
}

// Writes the image unless the file changed since it was read or written;
// nullopt, said, when the lock is refused (another run holds the station). The station is locked
// for the write only, not while the operator edits: the comparison with what was read stands in for
// the lock meanwhile.
std::optional<UpdateOutcome> save(const RunContext& ctx, const MenuProgram& program) {
  const StationLock lock = lock_station(ctx);
  if (lock.refused()) {
    say_refused(ctx, lock, "The station's files");
    return std::nullopt;
  }
  return update_station_file(ctx, StationFile::kMenuProgram, [&](const std::string& live) {
    if (live != program.on_disk) {
      return Edit::none("it was changed by another program while its colors were edited");
    }
    return Edit::to(program.image.bytes());
  });
}

void report_not_saved(Console& con, const MenuProgram& program, const UpdateOutcome& outcome) {
  con.out("Couldn't open file for writing .. no changes made.\n");
  if (outcome.kind == UpdateOutcome::kMissing) {
    con.printf("%s is no longer in the station folder.\n", program.name.c_str());
  } else {
    report_outcome(con, program.name, outcome);
  }
}

// One line on screen row 22, below the prompt line, so that it stays while
// the main screen comes back.
void report_failed_start(RunContext& ctx, const MenuProgram& program, const Status& st) {
  const std::vector<std::string> shell = shell_words(ctx.host.getenv("DEZAZIV_SHELL"));
  std::string line = "Cannot start " + program.name;
  if (shell.empty()) {
    line += " (" + st.reason + "); DEZAZIV_SHELL can name an emulator";
  } else {
    line += " through " + shell.front() + " (" + st.reason + ")";
  }
  line.resize(std::min<std::size_t>(line.size(), 80));
  Console& con = ctx.con;
  con.window(1, 1, 80, 25);
  con.gotoxy(1, 22);
  con.textattr(colors::kLightRed);
  con.clreol();
  con.cputs(line);
  con.textattr(kPromptAttr);
}

}  // namespace

std::optional<int> save_and_start(RunContext& ctx, MenuProgram& program) {
  Console& con = ctx.con;
  if (ask_save(con)) {
    con.cputs("Saving!\n\r");
    const std::optional<UpdateOutcome> saved = save(ctx, program);
    if (!saved) return 0;
    const UpdateOutcome& outcome = *saved;
    if (!outcome.changed()) {
      report_not_saved(con, program, outcome);
      return 0;
    }
    program.on_disk = program.image.bytes();
    log_change(ctx, LogMark::kChange, "Colors of the menu saved in " + program.name);
    con.window(1, 1, 80, 25);
    con.gotoxy(1, 21);
    report_outcome(con, program.name, outcome);
  } else {
    con.cputs("Nope!\n\r");
  }
  con.suspend();
  const Status started = ctx.host.exec_program(program.path, "DAZUV", {"#3"});
  if (started) return 0;  // only a stand-in host comes back from a start that worked
  con.resume();
  report_failed_start(ctx, program, started);
  return std::nullopt;
}

}  // namespace dz
