/*
 * Turns what a job did into log entries, told lines and the run's failure flag. Single changes and
 * file outcomes pass through log_changes, which writes the log first and then tells each entry.
 * Shared state is ctx.tally, where failed is only ever set here, never cleared.
 */
#include "station/run_log.hpp"

#include "platform/host_path.hpp"

namespace dz {

std::string change_log_path(const RunContext& ctx) {
  const std::optional<std::string> named = ctx.host.getenv("DEZAZIV_LOG");
  // An unset and an empty variable both give the default name, looked up in its on-disk spelling;
  // "logs/a.log" is joined to ctx.dir as it stands.
  if (!named || named->empty()) return ctx.file(kLogName);
  if (named->front() == '/') return *named;
  return join_path(ctx.dir, *named);
}

namespace {

void write_entries(const RunContext& ctx, const std::vector<LogEntry>& entries) {
  // A log that cannot be written fails the run, yet log_changes still tells its entries.
  if (!ctx.log.write(ctx.fs, ctx.clock, ctx.con, change_log_path(ctx), entries)) {
    ctx.tally.failed = true;
  }
}

}  // namespace

void log_untold(const RunContext& ctx, LogMark mark, std::string_view text) {
  write_entries(ctx, {{mark, std::string(text)}});
}

void log_changes(const RunContext& ctx, const std::vector<LogEntry>& entries) {
  write_entries(ctx, entries);
  for (const LogEntry& e : entries) {
    if (e.mark == LogMark::kFailure) {
      ctx.tally.failed = true;
      ctx.con.tell(Terminal::Told::kFailure, escape_control_bytes(e.text));
    } else {
      ctx.con.tell(Terminal::Told::kChange, escape_control_bytes(e.text));
    }
  }
}

void log_change(const RunContext& ctx, LogMark mark, std::string_view text) {
  log_changes(ctx, {{mark, std::string(text)}});
}

void report_failure(const RunContext& ctx, std::string_view text) {
  // Set before the test, so an attended run counts the failure too, though nothing is logged.
  ctx.tally.failed = true;
  if (ctx.unattended) log_change(ctx, LogMark::kFailure, text);
}

void log_outcome(const RunContext& ctx, std::string_view shown_name, const UpdateOutcome& outcome) {
  const std::string name(shown_name);
  switch (outcome.kind) {
    case UpdateOutcome::kChanged:
      if (!outcome.warning.empty())
        log_change(ctx, LogMark::kFailure, name + ": " + outcome.warning);
      break;
    case UpdateOutcome::kUnchanged:
      log_change(ctx, LogMark::kNote, name + " left unchanged: " + outcome.reason);
      break;
    case UpdateOutcome::kProtected:
    case UpdateOutcome::kFailed:
      log_change(ctx, LogMark::kFailure, name + " left unchanged: " + outcome.reason);
      break;
    case UpdateOutcome::kMissing:
      break;
  }
}

}  // namespace dz
