#include "poll/outbound_append.hpp"

#include "poll/busy_flag.hpp"
#include "poll/flow_lines.hpp"

namespace dz {
namespace {

// The host path of a file in the outbound directory (not ok, with the path
// tried, when the directory cannot be reached).
ResolvedPath outbound_host_path(const RunContext& ctx, std::string_view file_name) {
  return ctx.resolve(outbound_dos_path(ctx.cfg, file_name));
}

}  // namespace

std::string outbound_dos_path(const Settings& cfg, std::string_view file_name) {
  return cfg.outbound + "\\" + std::string(file_name);
}

OutboundAppend append_in_outbound(const RunContext& ctx, FlagFiles& flags,
                                  std::string_view base_name, std::string_view extension,
                                  std::string_view line, const std::function<void()>& on_wait) {
  const std::string name = std::string(base_name) + std::string(extension);
  const ResolvedPath target = outbound_host_path(ctx, name);
  const ResolvedPath bsy = outbound_host_path(ctx, std::string(base_name) + ".bsy");
  const ResolvedPath csy = outbound_host_path(ctx, std::string(base_name) + ".csy");
  if (!target.ok) {
    return {OutboundAppend::kFailed, "cannot reach the directory of " + target.host, {}};
  }

  BusyFlag flag(ctx.fs, flags, ctx.clock, {bsy.host, csy.host}, on_wait);
  if (flag.state() == BusyFlag::kBusy) return {OutboundAppend::kBusy, {}, {}};
  if (flag.state() == BusyFlag::kFailed) return {OutboundAppend::kFailed, flag.error(), {}};

  std::string bytes;
  if (!line.empty()) {
    std::string old_text;
    if (ctx.fs.kind(target.host) == FileKind::kRegular) {
      const Status read = ctx.fs.read_file(target.host, &old_text);
      if (!read) return {OutboundAppend::kFailed, read.error, {}};
    }
    bytes = appended_line(old_text, line);
  }
  const Status appended = ctx.fs.append(target.host, bytes);
  const Status released = flag.release();
  if (!appended) return {OutboundAppend::kFailed, appended.error, released.error};
  return {OutboundAppend::kDone, {}, released.error};
}

}  // namespace dz
