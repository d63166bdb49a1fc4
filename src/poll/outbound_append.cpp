#include "poll/outbound_append.hpp"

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
  std::size_t size = 0;
};

// Cuts the files appended to back to what they were; what could not be undone.
std::string undo(FileSystem& fs, const std::vector<Before>& done) {
  std::string failures;
  for (const Before& b : done) {
    const Status st = b.existed ? fs.truncate(b.path, b.size) : fs.remove(b.path);
    if (!st) failures += "; " + st.error;
  }
  return failures;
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
  }
  const ResolvedPath bsy = outbound_host_path(ctx, std::string(base_name) + ".bsy");
  const ResolvedPath csy = outbound_host_path(ctx, std::string(base_name) + ".csy");

  BusyFlag flag(ctx.fs, flags, ctx.clock, ctx.host, {bsy.host, csy.host}, events);
  if (flag.state() == BusyFlag::kBusy) return {OutboundAppend::kBusy, 0, {}, {}};
  if (flag.state() == BusyFlag::kFailed) return {OutboundAppend::kFailed, 0, flag.error(), {}};

  std::vector<Before> done;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Before before{targets[i].host, ctx.fs.kind(targets[i].host) == FileKind::kRegular, 0};
    std::string old_text;
    Status st = Status::success();
    if (before.existed) st = ctx.fs.read_file(before.path, &old_text);
    before.size = old_text.size();
    if (st) {
      st = ctx.fs.append(before.path,
                         lines[i].line.empty() ? "" : appended_line(old_text, lines[i].line));
    }
    if (!st) {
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
