/*
 * Builds the sentences of the change log from a job's values, touching neither files nor clock.
 * Private helpers word a new area's limit, append the list of deleted files and turn an outbound
 * file's extension into its flavour. Tags and paths go in as given, control bytes included,
 * because log_line escapes those when the entry is written.
 */
#include "station/change_texts.hpp"

#include <array>
#include <utility>

#include "platform/dos_path.hpp"

namespace dz {
namespace {

std::string limit_of(const NewArea& area, const Settings& cfg) {
  switch (area.limit.kind) {
    case AreaLimit::kLocal:
      return "none (a local area)";
    case AreaLimit::kNoSize:
      return "none";
    case AreaLimit::kStatic:
      return "-$m" + std::to_string(area.limit.messages);
    // The default kind leaves the switch, so the entry shows the station's own option from the
    // settings instead of a number held in the area.
    case AreaLimit::kDefault:
      break;
  }
  return cfg.limit_option();
}

std::string with_deletions(std::string text, const std::vector<std::string>& deleted) {
  if (deleted.empty()) return text + "; no files deleted";
  text += "; files deleted:";
  for (const std::string& f : deleted) text += " " + f;
  return text;
}

std::string_view flavour_of(std::string_view extension) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kFlavours = {{
      {".clo", "crash"},
      {".flo", "normal"},
      {".hlo", "hold"},
      {".dlo", "direct"},
      {".req", "request"},
  }};
  // Case is ignored, so ".CLO" is crash too. An extension outside the table comes back as it
  // stands and appears that way in the entry; the result may therefore be a view of the argument.
  for (const auto& [ext, name] : kFlavours) {
    if (same_name(ext, extension)) return name;
  }
  return extension;
}

}  // namespace

std::string area_added_text(const NewArea& area, std::string_view base, const Settings& cfg) {
  return "Area " + area.tag + " added: base " + std::string(base) + ", limit " +
         limit_of(area, cfg);
}

std::string area_removed_text(std::string_view tag, std::string_view path,
                              const std::vector<std::string>& deleted) {
  return with_deletions(
      "Area " + std::string(tag.empty() ? "?" : tag) + " removed (" + std::string(path) + ")",
      deleted);
}

// Deleted files are listed here as well, since the area's line can stay in Squish.Cfg although
// some of its files are gone.
std::string area_not_removed_text(std::string_view tag, std::string_view path,
                                  const std::vector<std::string>& deleted) {
  return with_deletions("Area " + std::string(tag.empty() ? "?" : tag) + " (" + std::string(path) +
                            ") is still in Squish.Cfg",
                        deleted);
}

std::string limit_changed_text(std::string_view tag, std::string_view old_option,
                               std::string_view new_option) {
  // An area line without a "-$" word yields an empty option, which would leave a gap in the
  // sentence: "" and "-$m75" read "none to -$m75".
  const auto shown = [](std::string_view o) {
    return o.empty() ? std::string("none") : std::string(o);
  };
  return "Limit of " + std::string(tag) + " changed: " + shown(old_option) + " to " +
         shown(new_option);
}

std::string outbound_written_text(std::string_view node, std::string_view extension,
                                  std::string_view dos_path, std::string_view line) {
  const std::string_view flavour = flavour_of(extension);
  // The flavour is tested first, so a .req file is a Request with or without a line; for the
  // others an empty line means Poll and a filled one Send.
  std::string what = flavour == "request" ? "Request" : line.empty() ? "Poll" : "Send";
  std::string text = what + " of " + std::string(node) + " written: " + std::string(flavour) +
                     ", " + std::string(dos_path);
  // The line as it goes into the file ends in its line end; the entry has its own.
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (!line.empty()) text += ", line " + std::string(line);
  return text;
}

std::string cut_short_completed_text(std::string_view job, const std::vector<std::string>& what) {
  std::string text = "Completed the " + std::string(job) + " an earlier run cut short";
  // The first name follows a colon, the others a comma: UNIX and FIDO give ": UNIX, FIDO", and an
  // empty list ends the sentence after "short".
  for (std::size_t i = 0; i < what.size(); ++i) text += (i == 0 ? ": " : ", ") + what[i];
  return text;
}

std::string lock_held_text(std::string_view files) {
  return std::string(files) + " are being updated by another run; nothing was changed";
}

}  // namespace dz
