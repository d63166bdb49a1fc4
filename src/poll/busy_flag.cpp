#include "poll/busy_flag.hpp"

#include "platform/host_path.hpp"
#include "platform/process_id.hpp"

namespace dz {

std::string busy_flag_text(int pid) {
  return std::to_string(pid) + "\n";
}

std::string stale_flag_reason(std::string_view content, std::time_t age_seconds, bool before_boot,
                              EmptyFlag empty, const std::function<bool(int)>& running) {
  if (before_boot) return "it was written before this machine started";
  const ProcessIdText id = read_process_id(content);
  if (id.kind == ProcessIdText::kEmpty) {
    if (empty == EmptyFlag::kStays || age_seconds <= BusyFlag::kEmptyFlagStaleSeconds) return {};
    return "it is empty and more than an hour old";
  }
  if (id.kind != ProcessIdText::kPid || running(id.pid)) return {};
  return "its process " + std::to_string(id.pid) + " is not running";
}

BusyFlag::BusyFlag(FileSystem& fs, FlagFiles& files, Clock& clock, Host& host, BusyFlagPaths paths,
                   const BusyFlagEvents& events)
    : fs_(fs), clock_(clock), host_(host), events_(events), paths_(std::move(paths)) {
  const std::string text = busy_flag_text(host.process_id());
  for (int waited = 0;;) {
    // Open before the create, so that no signal falls between making the
    // flag and being bound to remove it.
    section_ = std::make_unique<CriticalSection>();
    if (!mailer_calls()) {
      const FlagCreation made = files.create_new(paths_.bsy, text);
      if (made.kind == FlagCreation::kFailed) {
        fail(made.error);
        return;
      }
      if (made.kind == FlagCreation::kCreated) {
        // The mailer may have started a call while the flag was made.
        if (!mailer_calls()) {
          state_ = kHeld;
          return;
        }
        if (const Status removed = remove_flag(); !removed) {
          fail(removed.error);
          return;
        }
      } else if (remove_if_stale()) {
        section_.reset();
        if (state_ == kFailed) return;
        continue;
      }
    }
    section_.reset();
    if (waited >= kPatienceMs) {
      state_ = kBusy;
      return;
    }
    if (waited == 0 && events_.on_wait) events_.on_wait();
    clock.sleep_ms(kRetryMs);
    waited += kRetryMs;
  }
}

void BusyFlag::fail(std::string error) {
  section_.reset();
  state_ = kFailed;
  error_ = std::move(error);
}

std::string BusyFlag::left_over_reason(const std::string& path, EmptyFlag empty) {
  std::string content;
  const std::optional<std::time_t> written = fs_.modified_time(path);
  if (!written || !fs_.read_file(path, &content)) return {};
  const std::optional<std::time_t> booted = host_.boot_time();
  return stale_flag_reason(content, clock_.now() - *written, booted && *written < *booted, empty,
                           [&](int pid) { return host_.process_running(pid); });
}

bool BusyFlag::mailer_calls() {
  if (fs_.kind(paths_.csy) == FileKind::kMissing) return false;
  // A mailer's .csy is its own, never removed; one left by a mailer that is
  // gone is passed over.
  const std::string reason = left_over_reason(paths_.csy, EmptyFlag::kStays);
  if (reason.empty()) return true;
  if (!call_passed_over_ && events_.on_dead_call) events_.on_dead_call(reason);
  call_passed_over_ = true;
  return false;
}

bool BusyFlag::remove_if_stale() {
  // Judged and removed under the outbound directory's lock: another run of
  // this program that found the same stale flag waits, so that it cannot
  // remove the flag this one makes next. Unlocked, no flag is removed.
  std::unique_ptr<DirLock> lock;
  std::string lock_error;
  switch (fs_.lock_dir(parent_dir(paths_.bsy), &lock, &lock_error)) {
    case LockResult::kHeld:
      return false;
    case LockResult::kFailed:
      if (!unlocked_said_ && events_.on_unlocked) events_.on_unlocked(lock_error);
      unlocked_said_ = true;
      return false;
    case LockResult::kLocked:
      if (!lock_error.empty() && events_.on_note) events_.on_note(lock_error);
      break;
  }
  // Gone meanwhile (its owner let go): the next round takes the node.
  if (fs_.kind(paths_.bsy) == FileKind::kMissing) return true;
  const std::string reason = left_over_reason(paths_.bsy, EmptyFlag::kExpires);
  if (reason.empty()) return false;
  if (Status removed = fs_.remove(paths_.bsy); !removed) {
    // Gone between the judging and the removal: its owner let go.
    if (fs_.kind(paths_.bsy) == FileKind::kMissing) return true;
    fail(std::move(removed.error));
    return true;
  }
  if (events_.on_stale) events_.on_stale(reason);
  // Else a power cut could bring the stale flag back.
  if (Status synced = fs_.sync_dir(parent_dir(paths_.bsy)); !synced) fail(std::move(synced.error));
  return true;
}

Status BusyFlag::remove_flag() {
  if (Status removed = fs_.remove(paths_.bsy); !removed) return removed;
  // Else a power cut could bring the flag back, and the node stays busy.
  return fs_.sync_dir(parent_dir(paths_.bsy));
}

Status BusyFlag::release() {
  if (state_ != kHeld) return Status::success();
  const Status removed = remove_flag();
  state_ = kReleased;
  section_.reset();
  return removed;
}

BusyFlag::~BusyFlag() {
  // Reached while held only when an exception ends the run in the middle;
  // the flag goes all the same, there is nobody left to tell of a failure.
  release();
}

}  // namespace dz
