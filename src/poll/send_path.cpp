/*
 * Works out how a typed file name is written into a send line, and which names are refused.
 * send_path looks the file up on disk in either form, then builds a host path or a DOS path.
 */
#include "poll/send_path.hpp"

#include "platform/host_path.hpp"

namespace dz {
namespace {

std::string with_upper_drive(std::string_view typed) {
  std::string text(typed);
  // Only the drive letter changes: "c:\a.zip" becomes "C:\a.zip".
  if (text.size() >= 2 && text[1] == ':') text[0] = dos_upper(text.substr(0, 1))[0];
  return text;
}

// A relative path is put under the current directory, without its leading "./": with /srv/zut,
// "./out/a.zip" becomes /srv/zut/out/a.zip.
std::string absolute(const RunContext& ctx, const std::string& host) {
  if (!host.empty() && host[0] == '/') return host;
  std::string_view rest = host;
  while (rest.substr(0, 2) == "./") rest.remove_prefix(2);
  return join_path(ctx.host.current_directory(), rest == "." ? "" : rest);
}

}  // namespace

std::optional<FlowPathForm> flow_path_form(const std::optional<std::string>& value) {
  if (!value || value->empty() || same_name(*value, "dos")) return FlowPathForm::kDos;
  if (same_name(*value, "host")) return FlowPathForm::kHost;
  return std::nullopt;
}

std::size_t send_name_limit(FlowPathForm form) {
  return form == FlowPathForm::kHost ? kHostPathMax : kDosPathMax;
}

std::string send_name_refusal(std::string_view name) {
  // Keeps name[0] from being read on an empty name.
  if (name.empty()) return {};
  switch (name[0]) {
    case ' ':
    case '\t':
      return "A name to send cannot begin with a blank.";
    case '^':
    case '#':
    case '~':
    case '-':
      return std::string("A name to send cannot begin with ") + name[0] +
             ": the mailer reads it as an instruction.";
    default:
      return {};
  }
}

SendPath send_path(const RunContext& ctx, FlowPathForm form, std::string_view typed) {
  const std::optional<std::string> on_disk = dos_path_on_disk(ctx.fs, ctx.env(), ctx.dir, typed);
  SendPath out;
  out.found = on_disk.has_value();
  if (form == FlowPathForm::kHost) {
    out.line = absolute(ctx, ctx.resolve(typed).host);
  } else {
    out.line = on_disk ? *on_disk : with_upper_drive(typed);
  }
  return out;
}

}  // namespace dz
