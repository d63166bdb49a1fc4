// A change of Squish.Cfg, Msged.Cfg and Mail.Bat as one transaction: the
// station locked, a change an earlier run cut short completed first, the
// change recorded, Squish.Cfg's pass first and the other two only once
// Squish.Cfg holds the change, the record removed once every pass is settled.
// Adding areas and removing them each build a change.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "station/run_context.hpp"
#include "station/station_lock.hpp"
#include "station/station_update.hpp"

namespace dz {

enum class ChangeKind { kAdding, kRemoving };

// Writes the change's record to the station directory, durably, and knows
// whether it did.
class ChangeRecorder {
 public:
  ChangeRecorder(const RunContext& ctx, ChangeKind kind, bool recorded)
      : ctx_(ctx), kind_(kind), recorded_(recorded) {}

  Status record(const std::string& text);
  bool recorded() const { return recorded_; }

 private:
  const RunContext& ctx_;
  ChangeKind kind_;
  bool recorded_;
};

struct AreaChange {
  ChangeKind kind = ChangeKind::kAdding;
  // What the record names: the tags of the new areas, or the paths of the
  // removed ones.
  std::vector<std::string> entries{};
  // The record's text, where it is known before the first pass. Otherwise
  // the Squish.Cfg pass writes it through the recorder it is given, before
  // its rewrite: the update's plan needs Squish.Cfg's text.
  std::optional<std::string> record{};
  // Says, before a change cut short is completed, which files will be passed
  // over.
  std::function<void()> foresee{};
  // What the change does once recorded and before its passes.
  std::function<void()> before_passes{};
  // Squish.Cfg's pass, said on the screen.
  std::function<UpdateOutcome(ChangeRecorder&)> squish{};
  // Whether Squish.Cfg, as it stands after a pass that left it unchanged on
  // purpose, holds the change all the same (a change cut short after it).
  std::function<bool()> squish_holds{};
  // The passes over Msged.Cfg and Mail.Bat; whether both are settled.
  std::function<bool()> others{};
  // A Squish.Cfg gone before its pass ends the change quietly: the caller
  // says it (the update that was to start has its own warning).
  bool missing_squish_cfg_said_apart = false;
};

struct ChangeEnd {
  // Why the record given before the first pass could not be written; nothing
  // was changed then.
  std::optional<std::string> unrecorded;
  bool squish_changed = false;
  bool settled = false;  // every pass done or passed over on purpose
};

// Records the change, runs what it does before its passes, then the passes
// in order: the other two follow Squish.Cfg, so that the three files never
// disagree because Squish.Cfg stayed as it was. The record goes once every
// pass is settled; otherwise it is kept for the next run to complete, and
// that is said.
ChangeEnd run_change(const RunContext& ctx, const AreaChange& change);

// How a change that was to start ended before its passes.
enum class ChangeStart {
  kLocked,         // the lock is held and nothing is left cut short
  kUpdateKept,     // an update cut short could not be completed: said
  kRemovalKept,    // a removal cut short could not be completed: said
  kHeldElsewhere,  // another run holds the station: nothing was said
  kNotLocked,      // the station could not be locked: said
};

// Locks the station for a change and completes, under that lock, what a run
// killed meanwhile left (its record may have appeared since the run began).
ChangeStart begin_change(const RunContext& ctx, const StationLock& lock);

// Completes the changes earlier runs left unfinished, if there are any,
// under the station lock; false, with the reason said, when the lock is
// refused.
bool complete_cut_short_changes(const RunContext& ctx);

}  // namespace dz
