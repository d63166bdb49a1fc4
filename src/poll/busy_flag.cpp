#include "poll/busy_flag.hpp"

namespace dz {

BusyFlag::BusyFlag(FileSystem& fs, FlagFiles& files, Clock& clock, BusyFlagPaths paths,
                   const std::function<void()>& on_wait)
    : fs_(fs), paths_(std::move(paths)) {
  for (int waited = 0;; waited += kRetryMs) {
    // Open before the create, so that no signal falls between making the
    // flag and being bound to remove it.
    section_ = std::make_unique<CriticalSection>();
    if (fs_.kind(paths_.csy) == FileKind::kMissing) {
      const FlagCreation made = files.create_new(paths_.bsy);
      if (made.kind == FlagCreation::kFailed) {
        section_.reset();
        state_ = kFailed;
        error_ = made.error;
        return;
      }
      if (made.kind == FlagCreation::kCreated) {
        // The mailer may have started a call while the flag was made.
        if (fs_.kind(paths_.csy) == FileKind::kMissing) {
          state_ = kHeld;
          return;
        }
        const Status removed = fs_.remove(paths_.bsy);
        if (!removed) {
          section_.reset();
          state_ = kFailed;
          error_ = removed.error;
          return;
        }
      }
    }
    section_.reset();
    if (waited >= kPatienceMs) {
      state_ = kBusy;
      return;
    }
    if (waited == 0 && on_wait) on_wait();
    clock.sleep_ms(kRetryMs);
  }
}

Status BusyFlag::release() {
  if (state_ != kHeld) return Status::success();
  const Status removed = fs_.remove(paths_.bsy);
  state_ = kReleased;
  section_.reset();
  return removed;
}

BusyFlag::~BusyFlag() {
  // Reached while held only when the run ends in the middle (ProgramExit);
  // the flag goes all the same, there is nobody left to tell of a failure.
  release();
}

}  // namespace dz
