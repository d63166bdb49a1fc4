#include "poll/timer_loop.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/colors.hpp"
#include "poll/clock_box.hpp"
#include "poll/firing_rule.hpp"
#include "poll/inbound_mail.hpp"
#include "poll/time_of_day.hpp"
#include "station/prompts.hpp"

namespace dz {
namespace {

// Writes text at a column of the current row, dropping what would pass the
// right edge: the box never wraps into the row below.
void put_clipped(Console& con, int column, const std::string& text) {
  const int room = 80 - column + 1;
  // Column 80 still has room for one character; from column 81 on the count would be zero or
  // negative, and a negative one would turn huge in the cast below.
  if (room <= 0) return;
  con.cputs(std::string_view(text).substr(0, static_cast<std::size_t>(room)));
}

class TimerLoop {
 public:
  TimerLoop(const RunContext& ctx, const std::vector<std::string>& schedule)
      : ctx_(ctx), con_(ctx.con), schedule_(schedule), rule_(schedule) {}

  // Returns when the operator ends the run with a key other than C.
  void run() {
    hide_cursor(con_);
    con_.textcolor(colors::kYellow);
    con_.textbackground(colors::kBlue);
    con_.clrscr();
    next_redraw_ms_ = ctx_.clock.monotonic_ms();
    for (;;) {
      const std::tm local = ctx_.clock.local_time(ctx_.clock.now());
      if (rule_.due(local, ctx_.clock.monotonic_ms())) {
        run_batch();
        after_poll();
        continue;
      }
      const std::string now = time_of_day(local);
      const std::int64_t ms = ctx_.clock.monotonic_ms();
      if (ms >= next_redraw_ms_) {
        column_ = next_box_column(column_);
        draw_box(now);
        next_redraw_ms_ = ms + kRedrawMs;
      } else if (now != shown_time_) {
        draw_time(now);
      }
      const int wait = static_cast<int>(std::clamp<std::int64_t>(next_redraw_ms_ - ms, 1, kTickMs));
      if (con_.kbhit(wait) && !take_key()) return;
    }
  }

 private:
  void draw_box(const std::string& now) {
    con_.textcolor(colors::kCyan);
    con_.textbackground(colors::kBlack);
    con_.clrscr();
    for (const BoxRow& row : clock_box_rows(schedule_, now, ctx_.cfg.version, inbound_mail_)) {
      int column = column_;
      con_.gotoxy(column, row.row);
      for (const BoxPiece& piece : row.pieces) {
        con_.textcolor(piece.color);
        put_clipped(con_, column, piece.text);
        column += static_cast<int>(piece.text.size());
      }
    }
    if (!last_batch_.empty()) {
      con_.textcolor(colors::kCyan);
      con_.gotoxy(1, kBatchRow);
      con_.cputs(last_batch_);
    }
    // Stops the next turn from writing the same time again.
    shown_time_ = now;
  }

  void draw_time(const std::string& now) {
    con_.textcolor(kTimeColor);
    con_.gotoxy(column_ + kTimeOffset, kTimeRow);
    put_clipped(con_, column_ + kTimeOffset, now);
    shown_time_ = now;
  }

  // Runs the poll batch; when it ends, and how, shows on the box's screen.
  void run_batch() {
    const std::string batch = ctx_.file(station_file_info(StationFile::kPollBatch).name);
    con_.suspend();
    const int status = ctx_.host.run_batch(batch);
    con_.resume();
    last_batch_ = batch_result_line(time_of_day(ctx_.clock.local_time(ctx_.clock.now())), status);
  }

  // After every poll: the inbound check, and the box redrawn at once.
  void after_poll() {
    inbound_mail_ = inbound_has_mail(ctx_);
    next_redraw_ms_ = ctx_.clock.monotonic_ms();
  }

  // C polls at once, and counts as this minute's poll; false for any other
  // key, which ends the run.
  bool take_key() {
    con_.textcolor(colors::kLightGray);
    con_.textbackground(colors::kBlack);
    show_cursor(con_, ctx_.cfg);
    con_.clrscr();
    if (std::toupper(con_.getch()) != 'C') return false;
    rule_.polled_by_hand(ctx_.clock.local_time(ctx_.clock.now()));
    run_batch();
    show_cursor(con_, ctx_.cfg);
    con_.clrscr();
    hide_cursor(con_);
    after_poll();
    return true;
  }

  const RunContext& ctx_;
  Console& con_;
  const std::vector<std::string>& schedule_;
  int column_ = 0;
  bool inbound_mail_ = false;
  FiringRule rule_;
  std::string last_batch_;  // when the last poll batch ended, and how
  std::int64_t next_redraw_ms_ = 0;
  std::string shown_time_;
};

}  // namespace

std::string batch_result_line(std::string_view ended, int status) {
  std::string line = "zuttimer.bat ended " + std::string(ended);
  // A negative status means the batch did not run, so there is no exit code to show.
  if (status < 0) return line + ": it could not be run";
  return line + ", exit code " + std::to_string(status);
}

void run_timer_loop(const RunContext& ctx, const std::vector<std::string>& schedule) {
  // The temporary object lasts as long as the loop, since run does not return.
  TimerLoop(ctx, schedule).run();
}

}  // namespace dz
