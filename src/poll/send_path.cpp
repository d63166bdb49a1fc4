/*
 * Turns a typed name into the path line for the mailer: send_path picks host_line or dos_line by
 * the form, and both look the name up on disk before they build a full path. The reading of the
 * setting, the length limit and the refusal text stand apart from that and touch no disk.
 * send_path applies neither the limit nor the refusal itself.
 */
#include "poll/send_path.hpp"

#include "platform/host_path.hpp"

namespace dz {
namespace {

std::string with_upper_drive(std::string_view typed) {
  std::string text(typed);
  // Only the drive letter is raised: c:\mail\a.zip becomes C:\mail\a.zip.
  if (text.size() >= 2 && text[1] == ':') text[0] = dos_upper(text.substr(0, 1))[0];
  return text;
}

std::string absolute(const RunContext& ctx, const std::string& host) {
  if (!host.empty() && host[0] == '/') return host;
  // Leading "./" parts are dropped, so ./in/a.zip joins the current directory as in/a.zip, and a
  // lone "." joins as an empty name.
  std::string_view rest = host;
  while (rest.substr(0, 2) == "./") rest.remove_prefix(2);
  return join_path(ctx.host.current_directory(), rest == "." ? "" : rest);
}

// Neither a drive nor a leading separator: DOS takes it from the current
// directory.
bool relative_dos_path(std::string_view typed) {
  // C:a.zip has a drive and so does not count as relative, though no separator follows the colon;
  // neither does an empty name.
  const bool drive = typed.size() >= 2 && typed[1] == ':';
  return !drive && !typed.empty() && typed[0] != '\\' && typed[0] != '/';
}

SendPath host_line(const RunContext& ctx, std::string_view typed) {
  const ResolvedPath found = !typed.empty() && typed[0] == '/'
                                 ? resolve_host_path(ctx.fs, typed)
                                 : resolve_dos_path(ctx.fs, ctx.env(), ctx.dir, typed);
  // Something other than a regular file, such as a directory, counts as not found; the line is
  // filled in either way.
  return {found.ok && ctx.fs.kind(found.host) == FileKind::kRegular, absolute(ctx, found.host), {}};
}

SendPath dos_line(const RunContext& ctx, std::string_view typed) {
  const std::optional<std::string> on_disk = dos_path_on_disk(ctx.fs, ctx.env(), ctx.dir, typed);
  SendPath out{on_disk.has_value(), on_disk ? *on_disk : with_upper_drive(typed), {}};
  if (!relative_dos_path(typed)) return out;
  // The mailer has no current directory of the station's: it is given the
  // full path.
  const std::optional<std::string> station = dos_dir_of(ctx.env(), absolute(ctx, ctx.dir));
  if (!station) {
    return {false, {}, "No drive (DEZAZIV_DRIVE_X) holds the station directory: give the drive."};
  }
  out.line = station->back() == '\\' ? *station + out.line : *station + "\\" + out.line;
  return out;
}

}  // namespace

std::optional<FlowPathForm> flow_path_form(const std::optional<std::string>& value,
                                           StationForm station) {
  if (!value || value->empty()) {
    return station == StationForm::kDos ? FlowPathForm::kDos : FlowPathForm::kHost;
  }
  if (same_name(*value, "dos")) return FlowPathForm::kDos;
  if (same_name(*value, "host")) return FlowPathForm::kHost;
  return std::nullopt;
}

std::size_t send_name_limit(FlowPathForm form) {
  return form == FlowPathForm::kHost ? kHostPathMax : kDosPathMax;
}

std::string send_name_refusal(std::string_view name) {
  // An empty name draws no refusal, and name[0] below needs at least one character.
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
  return form == FlowPathForm::kHost ? host_line(ctx, typed) : dos_line(ctx, typed);
}

}  // namespace dz
