// The one update step of a station file (Squish.Cfg, Msged.Cfg, MAIL.BAT,
// ...): find it by its bare name, read it, let the caller build the new text,
// and replace it through the atomic verified rewrite with its backup. Returns
// what happened, so the job can tell "edited" from "left alone" and say why.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "station/run_context.hpp"

namespace dz {

// What a builder makes of the live text: the new text, or nullopt with the
// reason the file stays as it is.
struct Edit {
  std::optional<std::string> text;
  std::string unchanged_because;
  bool failed = false;  // left as it was because a step it needs failed, not on purpose

  static Edit to(std::string t) { return {std::move(t), {}}; }
  static Edit none(std::string why) { return {std::nullopt, std::move(why)}; }
  static Edit failure(std::string why) { return {std::nullopt, std::move(why), true}; }
};

using EditBuilder = std::function<Edit(const std::string& old_text)>;

struct UpdateOutcome {
  enum Kind {
    kChanged,    // the new text is in place (warning: its directory may not be on disk yet)
    kUnchanged,  // left as it was on purpose; reason says why
    kMissing,    // no such file in the station directory (one that could not be
                 // looked for is kFailed)
    kProtected,  // write-protected: left alone
    kFailed,     // the rewrite failed; the file is as it was; reason says why
  } kind = kChanged;
  std::string reason;
  std::string warning;

  bool changed() const { return kind == kChanged; }
  // Done, or passed over on purpose (unchanged, write-protected): nothing
  // is left to complete. A failed rewrite is not, nor a file that could no
  // longer be found once found.
  bool settled() const { return kind != kFailed && kind != kMissing; }
};

// What the checks before a rewrite find, asked once for the rewrite and for
// the job's forewarning: the file is there to be read, absent, could not be
// looked for (its directory not searched) or checked (both failures, with
// their reason), or is passed over on purpose (write-protected, with its
// reason).
struct FileCheck {
  enum Kind { kReady, kAbsent, kNotLookedFor, kFailed, kPassedOver } kind = kReady;
  std::string reason;
};

// The file is found without regard to case; absent only once the station
// directory could be listed.
FileCheck check_station_file(const RunContext& ctx, StationFile file);

// One of the station's own files, read in the form the table gives it, with
// the backup the table gives it (or the one named). A write-protected file, and a text file whose
// lines end in CR alone, are left alone before build is asked.
UpdateOutcome update_station_file(const RunContext& ctx, StationFile file,
                                  const EditBuilder& build);
UpdateOutcome update_station_file(const RunContext& ctx, StationFile file, StationFile backup,
                                  const EditBuilder& build);
// The same with the checks the job made already, so that they are not made
// again.
UpdateOutcome update_station_file(const RunContext& ctx, StationFile file, const FileCheck& checked,
                                  const EditBuilder& build);

// The update of a station file in two halves, for a job that plans its
// change on the text and records it before anything is written: the file
// checked and read once, then the edit put in place with its backup (the
// table's). ended holds the outcome where the file is not to be changed
// (absent, failed, passed over); the text is then empty.
struct StationFileRead {
  StationFile file;
  std::string text;
  std::optional<UpdateOutcome> ended;
};
StationFileRead read_for_update(const RunContext& ctx, StationFile file);
UpdateOutcome finish_update(const RunContext& ctx, const StationFileRead& read, const Edit& edit);

// Whether the text's lines end in CR alone (its first line end is a CR that
// no LF follows).
bool has_cr_only_line_ends(std::string_view text);

// The reasons a station file is passed over on purpose, before any rule of
// the job: the same words where a job foresees them and where it meets them.
inline constexpr std::string_view kWriteProtectedReason = "it is write-protected";
inline constexpr std::string_view kCrOnlyReason =
    "its lines end in CR alone, which the station's tools do not read";

// "<File> is unchanged: <reason>" as a warning line, for kUnchanged and
// kFailed; "<File> is write-protected"; the warning of kChanged as it is;
// nothing for kMissing.
void report_outcome(Console& con, std::string_view shown_name, const UpdateOutcome& outcome);

}  // namespace dz
