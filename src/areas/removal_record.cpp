/*
 * Keeps the list of areas being removed in a small text file, so that a later run can finish a
 * removal cut short. The writer puts one path on each line below a fixed header, and the parser
 * takes exactly that form. Completion reads the record under the station lock, applies the
 * rewrites again and deletes the record last.
 */
#include "areas/removal_record.hpp"

#include "areas/removal_rewrites.hpp"
#include "platform/file_rewrite.hpp"
#include "platform/text_lines.hpp"
#include "station/prompts.hpp"
#include "station/station_lock.hpp"

namespace dz {

const char* const kRemovalRecordName = "DEZAZIV.RMV";

namespace {

constexpr std::string_view kHeader = "DEZAZIV removal from Squish.Cfg, Msged.Cfg and Mail.Bat";

}  // namespace

std::string removal_record_text(const std::vector<std::string>& paths) {
  std::string out(kHeader);
  out += "\r\n";
  for (const std::string& p : paths) out += p + "\r\n";
  return out;
}

std::optional<std::vector<std::string>> parse_removal_record(std::string_view text) {
  const std::vector<TextLine> lines = split_lines(text);
  // An empty file, another first line or a header without its line end is no record; a header
  // alone is a valid record with no paths.
  if (lines.empty() || lines[0].body != kHeader || lines[0].end.empty()) return std::nullopt;
  std::vector<std::string> paths;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // A line without its end was cut off by the write: the record is not whole.
    if (lines[i].body.empty() || lines[i].end.empty()) return std::nullopt;
    paths.emplace_back(lines[i].body);
  }
  return paths;
}

Status write_removal_record(const RunContext& ctx, const std::vector<std::string>& paths) {
  return write_file_atomic(ctx.fs, ctx.file(kRemovalRecordName), removal_record_text(paths));
}

void remove_removal_record(const RunContext& ctx) {
  const std::string path = ctx.file(kRemovalRecordName);
  if (ctx.fs.kind(path) == FileKind::kMissing) return;
  if (Status st = ctx.fs.remove(path); !st) {
    warn(ctx.con, st.error);
    return;
  }
  ctx.fs.sync_dir(ctx.dir);  // at worst the next run filters the files again, to no change
}

void complete_interrupted_removal(const RunContext& ctx) {
  const std::string path = ctx.file(kRemovalRecordName);
  // Tested before the lock is taken, so a run with nothing to complete does not ask for it.
  if (ctx.fs.kind(path) == FileKind::kMissing) return;
  const StationLock lock = lock_station(ctx, "Squish.Cfg, Msged.Cfg and Mail.Bat");
  std::string text;
  const Status read = ctx.fs.read_file(path, &text);
  // A failed read and a text that does not parse both leave paths empty; the warning below tells
  // them apart by read.
  const std::optional<std::vector<std::string>> paths =
      read ? parse_removal_record(text) : std::nullopt;
  if (!paths) {
    warn(ctx.con, std::string(kRemovalRecordName) + " of a removal cut short cannot be read (" +
                      (read ? "not written by this program" : read.error) + "); it is removed.");
  } else {
    ctx.con.out(
        "\nA removal of areas from Squish.Cfg, Msged.Cfg and Mail.Bat was cut short; "
        "completing it:\n");
    remove_from_station_files(ctx, *paths);
    ctx.con.out("\n");
  }
  // Comes after the rewrites, so a stop during them leaves the record for another run. An
  // unreadable record goes too, or later runs would meet it again.
  remove_removal_record(ctx);
}

}  // namespace dz
