#include "poll/poll_schedule.hpp"

#include "platform/colors.hpp"
#include "platform/file_rewrite.hpp"
#include "platform/host_path.hpp"
#include "platform/keys.hpp"
#include "poll/schedule_file.hpp"
#include "poll/time_of_day.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"
#include "station/station_update.hpp"

namespace dz {
namespace {

// The texts of this screen are console output on the grey background; a
// line end there is "\n\r", so that the next line starts at column 1.
// Short enough that the title fits its row with a version of five characters.
constexpr const char* kTimerNotice = "FidoNet station tools";
constexpr int kChoiceColumn = 30;
constexpr int kSaveColumn = 50;

// Looked up at each use: the list may be deleted and made anew in one run,
// and a new one has the bare name.
std::string list_path(const RunContext& ctx) {
  return ctx.file(station_file_info(StationFile::kPollList).name);
}

// The start time is taken once in settle_schedule and passed in, so both screens of a run show the
// same one.
void print_title(const RunContext& ctx, const std::string& start) {
  ctx.con.cprintf("* ZutTimer v%s - Automatic Poll Mechanism %s *  %s \n\r",
                  ctx.cfg.version.c_str(), kTimerNotice, start.c_str());
}

ScheduleList load_list(const RunContext& ctx) {
  const std::string path = list_path(ctx);
  std::string text;
  if (ctx.fs.kind(path) != FileKind::kRegular || !ctx.fs.read_file(path, &text)) return {};
  return parse_schedule(text);
}

void put_at(Console& con, int column, int row, const char* text) {
  con.gotoxy(column, row);
  con.cputs(text);
}

// The saved list in its box and the choices beside it; the key chosen.
int choose(Console& con, const ScheduleList& list) {
  con.cputs("Zut Timer\n\r");
  con.cputs("\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF\n\r");
  // The box suits five-character entries: 2 + 5 + 2 makes the nine columns of its border. A longer
  // entry, up to nine characters, ends at column 13, still clear of the choices at column 30.
  for (const std::string& entry : list.entries) con.cprintf("\xB3 %s \xB3\n\r", entry.c_str());
  con.cputs("\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  static constexpr struct {
    int row;
    const char* text;
  } kLines[] = {
      {3, "[A]ccept "},
      {4, "[K]ill   "},
      {5, "[S]ession"},
      {10, "<A>     Use this schedule."},
      {11, "[ENTER] Use this schedule."},
      {13, "<K> Delete this schedule and build a new one."},
      {15, "<S> Create a One-Time schedule and preserve"},
      {16, "    the current list for future use."},
      {18, "AFTER ZutTimer starts press C to POLL"},
      {19, "Press ENTER to abort ZutTimer"},
      {21, "You may edit the ZUTTIMER.LST with your"},
      {22, "text editor, just keep the hh:mm format"},
  };
  for (const auto& line : kLines) put_at(con, kChoiceColumn, line.row, line.text);
  if (list.cut) put_at(con, kChoiceColumn, 24, "Only the first 20 lines are used.");
  // The question is put at the same spot on each turn, so a wrong key does not push the screen
  // down.
  for (;;) {
    put_at(con, kChoiceColumn, 7, "Choose A,K or S ");
    const int k = read_answer_key(con);
    if (k == 'A' || k == 'K' || k == 'S' || k == key::kEnter) return k;
    con.beep();
  }
}

void delete_list(const RunContext& ctx) {
  const std::string path = list_path(ctx);
  if (ctx.fs.kind(path) == FileKind::kMissing) return;
  const auto failed = [&](const std::string& why) {
    ctx.con.cprintf("\n\r\a%s - press ENTER ", why.c_str());
    ctx.con.getch();
  };
  // Protected as the station files are: left alone, and the operator told.
  bool is_protected = false;
  if (Status st = ctx.fs.write_protected(path, &is_protected); !st) return failed(st.error);
  if (is_protected) {
    ctx.con.beep();
    ctx.con.cprintf("\n\r%s is write-protected; it is left as it is - press ENTER ",
                    base_name(path).c_str());
    ctx.con.getch();
    return;
  }
  if (const Status removed = ctx.fs.remove(path); !removed) failed(removed.error);
}

// Blanks the line where the bad time was typed and says so there; the same
// entry is then asked again on that line.
void refuse_entry(Console& con) {
  // Enter has moved the cursor to the next row, so the bad entry is one row up.
  con.gotoxy(1, con.wherey() - 1);
  con.clreol();
  con.beep();
  con.cputs("\rBOGUS ENTRY! - CORRECT EXAMPLE = 09:30 - press ENTER to continue ");
  con.getch();
  con.cputs("\r");
  con.clreol();
}

// Collects up to 20 checked times; an empty line ends the list early, and an empty list is left to
// the caller to deal with.
std::vector<std::string> type_list(const RunContext& ctx, const std::string& start) {
  Console& con = ctx.con;
  con.clrscr();
  print_title(ctx, start);
  con.cputs("Enter up to 20 times to poll your host. Use 24 hr format (hh:mm)\n\r");
  con.cputs("Entry examples: 2pm = 14:00 .. 10:30pm = 22:30 .. 8:25am = 08:25\n\r\n\r");
  std::vector<std::string> entries;
  while (entries.size() < kMaxEntries) {
    const int n = static_cast<int>(entries.size()) + 1;
    // The padding keeps the prompts in line: "[9]  " and "[10] " both take five columns.
    con.cprintf(n < 10 ? "[%d]  " : "[%d] ", n);
    con.cputs("Enter HH:MM (24 hour time) > ");
    if (n == static_cast<int>(kMaxEntries)) con.beep();
    const std::string line = con.gets();
    if (line.empty()) break;
    if (!is_dialog_time(line)) {
      refuse_entry(con);
      // Nothing was added, so the next turn asks for the same number again.
      continue;
    }
    // Only the five characters that were checked are kept: "09:30pm" is stored as "09:30".
    entries.push_back(line.substr(0, 5));
  }
  return entries;
}

// The list is a new one (the old file is deleted first), so it has the
// line end of a file the program creates.
Status save_list(const RunContext& ctx, const std::vector<std::string>& entries) {
  const std::string text = schedule_text(entries, ctx.cfg.line_end());
  const std::string path = list_path(ctx);
  if (ctx.fs.kind(path) == FileKind::kMissing) return write_file_atomic(ctx.fs, path, text);
  const UpdateOutcome outcome = update_station_file(
      ctx, StationFile::kPollList, [&](const std::string&) { return Edit::to(text); });
  if (outcome.changed()) return Status::success();
  if (outcome.kind == UpdateOutcome::kMissing) return Status::failure(path + " is not a file");
  return Status::failure(outcome.reason);
}

void offer_save(const RunContext& ctx, const std::vector<std::string>& entries) {
  Console& con = ctx.con;
  put_at(con, kSaveColumn, 10, "[S]ave this list  ");
  put_at(con, kSaveColumn, 11, "[ENTER] = nosave  ");
  put_at(con, kSaveColumn, 13, "Choose S or ENTER ");
  // Any key but S means no, without a beep or a second question.
  if (read_answer_key(con) != 'S') return;
  put_at(con, kSaveColumn, 13, "Saving ZutTimer list..  ");
  const Status saved = save_list(ctx, entries);
  if (saved) {
    log_change(ctx, LogMark::kChange,
               "Poll schedule saved: " + std::to_string(entries.size()) +
                   (entries.size() == 1 ? " time" : " times"));
    return;
  }
  log_change(ctx, LogMark::kFailure, "Poll schedule not saved: " + saved.error);
  put_at(con, kSaveColumn, 13, "\aCan't save list - press ENTER ");
  // The reason, wrapped in the free columns below the question.
  con.window(kSaveColumn, 14, 80, 25);
  con.cputs(saved.error);
  // The full window is restored before anything else is placed, since gotoxy counts from the
  // window's corner.
  con.window(1, 1, 80, 25);
  con.getch();
}

}  // namespace

std::optional<std::vector<std::string>> settle_schedule(const RunContext& ctx) {
  Console& con = ctx.con;
  const std::string start = time_of_day(ctx.clock.local_time(ctx.clock.now()));
  con.textbackground(colors::kLightGray);
  con.textcolor(colors::kBlack);
  con.clrscr();
  const ScheduleList saved = load_list(ctx);
  con.clrscr();
  print_title(ctx, start);
  con.cputs("\n\r");

  const bool have = !saved.entries.empty();
  const int choice = have ? choose(con, saved) : 0;
  if (have && (choice == 'A' || choice == key::kEnter)) return saved.entries;
  if (choice != 'S') {
    delete_list(ctx);
    con.clrscr();
  }
  const std::vector<std::string> typed = type_list(ctx, start);
  if (typed.empty()) {
    con.cputs("\n\rNo times defined .. press ENTER to continue ");
    con.getch();
    con.cputs("\n\r\n\r");
    return std::nullopt;
  }
  // A one-time schedule leaves the saved list as it is.
  if (choice != 'S') offer_save(ctx, typed);
  return typed;
}

}  // namespace dz
