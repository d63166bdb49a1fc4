#include "poll/outbound_append.hpp"

#include "platform/file_rewrite.hpp"
#include "poll/flow_lines.hpp"

namespace dz {
namespace {

// The host path of a file in the outbound directory (not ok, with the path
// tried, when the directory cannot be reached).
ResolvedPath outbound_host_path(const RunContext& ctx, std::string_view file_name) {
  return ctx.resolve(outbound_path(ctx.cfg, file_name));
}

// A file as it was before this run appended to it.
struct Before {
  std::string path;
  bool existed = false;
  std::string text;
};

// Puts the files appended to back as they were; what could not be undone.
std::string undo(FileSystem& fs, const std::vector<Before>& done) {
  std::string failures;
  for (const Before& b : done) {
    const Status st = b.existed ? replace_file(fs, b.path, b.text) : fs.remove(b.path);
    if (!st) failures += "; " + st.error;
  }
  return failures;
}

// Writes the file with the line added, whole: a temporary file beside it
// (a name no mailer looks for), synced, with the old file's permissions
// and group, renamed over it, the directory synced. An append in place
// could leave a size on disk without its bytes: NULs the mailer reads as a
// line. A file that is there and gets no line stays as it is. *in_place:
// the new file got its name (also when its directory could not be synced).
Status add_line(FileSystem& fs, Before& before, const std::string& line, bool* in_place) {
  before.existed = fs.kind(before.path) == FileKind::kRegular;
  if (before.existed) {
    if (Status st = fs.read_file(before.path, &before.text); !st) return st;
    if (line.empty()) return Status::success();
  }
  return replace_file(fs, before.path, before.text + appended_line(before.text, line), in_place);
}

}  // namespace

std::string outbound_path(const Settings& cfg, std::string_view file_name) {
  return cfg.path_in(cfg.outbound, file_name);
}

OutboundAppend append_in_outbound(const RunContext& ctx, FlagFiles& flags,
                                  std::string_view base_name,
                                  const std::vector<OutboundLine>& lines,
                                  const BusyFlagEvents& events) {
  std::vector<ResolvedPath> targets;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    targets.push_back(outbound_host_path(ctx, std::string(base_name) + lines[i].extension));
    if (!targets.back().ok) {
      return {
          OutboundAppend::kFailed, i, "cannot reach the directory of " + targets.back().host, {}};
    }
    // The new file would take the text and the mode of the file a link
    // names, and the link itself would be replaced.
    if (ctx.fs.is_symlink(targets.back().host)) {
      return {OutboundAppend::kFailed,
              i,
              "cannot write " + targets.back().host + ": it is a symbolic link",
              {}};
    }
  }
  const ResolvedPath bsy = outbound_host_path(ctx, std::string(base_name) + ".bsy");
  const ResolvedPath csy = outbound_host_path(ctx, std::string(base_name) + ".csy");

  BusyFlag flag(ctx.fs, flags, ctx.clock, ctx.host, {bsy.host, csy.host}, events);
  if (flag.state() == BusyFlag::kBusy) return {OutboundAppend::kBusy, 0, {}, {}};
  if (flag.state() == BusyFlag::kFailed) return {OutboundAppend::kFailed, 0, flag.error(), {}};

  std::vector<Before> done;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Before before{targets[i].host, false, {}};
    bool in_place = false;
    if (const Status st = add_line(ctx.fs, before, lines[i].line, &in_place); !st) {
      // Written, but its directory not synced: it is put back as well.
      if (in_place) done.push_back(before);
      const std::string not_undone = undo(ctx.fs, done);
      const Status released = flag.release();
      return {OutboundAppend::kFailed, i, st.error + not_undone, released.error};
    }
    done.push_back(before);
  }
  const Status released = flag.release();
  return {OutboundAppend::kDone, 0, {}, released.error};
}

}  // namespace dz
