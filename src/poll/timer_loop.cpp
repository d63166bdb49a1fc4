#include "poll/timer_loop.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "platform/colors.hpp"
#include "platform/program_exit.hpp"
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
  if (room <= 0) return;
  con.cputs(std::string_view(text).substr(0, static_cast<std::size_t>(room)));
}

class TimerLoop {
 public:
  TimerLoop(const RunContext& ctx, const std::vector<std::string>& schedule)
      : ctx_(ctx), con_(ctx.con), schedule_(schedule) {}

  [[noreturn]] void run() {
    hide_cursor(con_);
    con_.textcolor(colors::kYellow);
    con_.textbackground(colors::kBlue);
    con_.clrscr();
    next_redraw_ms_ = ctx_.clock.monotonic_ms();
    for (;;) {
      const std::tm local = ctx_.clock.local_time(ctx_.clock.now());
      if (poll_due(schedule_, local, last_poll_)) {
        poll(local);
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
      if (con_.kbhit(wait)) take_key();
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
    shown_time_ = now;
  }

  void draw_time(const std::string& now) {
    con_.textcolor(kTimeColor);
    con_.gotoxy(column_ + kTimeOffset, kTimeRow);
    put_clipped(con_, column_ + kTimeOffset, now);
    shown_time_ = now;
  }

  void run_batch() {
    const std::string batch = ctx_.file("zuttimer.bat");
    con_.suspend();
    ctx_.host.run_batch(batch);
    con_.resume();
  }

  // After every poll: the inbound check, and the box redrawn at once.
  void after_poll() {
    inbound_mail_ = inbound_has_mail(ctx_);
    next_redraw_ms_ = ctx_.clock.monotonic_ms();
  }

  void poll(const std::tm& local) {
    last_poll_ = minute_of(local);
    run_batch();
    after_poll();
  }

  // C polls at once, and counts as this minute's poll; any other key ends.
  void take_key() {
    con_.textcolor(colors::kLightGray);
    con_.textbackground(colors::kBlack);
    show_cursor(con_, ctx_.cfg);
    con_.clrscr();
    if (std::toupper(con_.getch()) != 'C') leave(0);
    last_poll_ = minute_of(ctx_.clock.local_time(ctx_.clock.now()));
    run_batch();
    show_cursor(con_, ctx_.cfg);
    con_.clrscr();
    hide_cursor(con_);
    after_poll();
  }

  const RunContext& ctx_;
  Console& con_;
  const std::vector<std::string>& schedule_;
  int column_ = 0;
  bool inbound_mail_ = false;
  std::optional<LocalMinute> last_poll_;
  std::int64_t next_redraw_ms_ = 0;
  std::string shown_time_;
};

}  // namespace

void run_timer_loop(const RunContext& ctx, const std::vector<std::string>& schedule) {
  TimerLoop(ctx, schedule).run();
}

}  // namespace dz
