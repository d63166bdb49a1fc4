#include "poll/busy_flag.hpp"

#include "platform/host_path.hpp"

namespace dz {

std::string busy_flag_text(int pid) {
  return std::to_string(pid) + "\n";
}

std::string stale_flag_reason(std::string_view content, std::time_t age_seconds,
                              const std::function<bool(int)>& running) {
  const std::size_t first = content.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    if (age_seconds <= BusyFlag::kEmptyFlagStaleSeconds) return {};
    return "it is empty and more than an hour old";
  }
  const std::size_t end = content.find_first_not_of("0123456789", first);
  const std::string_view digits = content.substr(first, end - first);
  const bool only_blanks_after =
      end == std::string_view::npos ||
      content.find_first_not_of(" \t\r\n", end) == std::string_view::npos;
  if (digits.empty() || digits.size() > 9 || !only_blanks_after) return {};
  const int pid = std::stoi(std::string(digits));
  if (pid <= 0 || running(pid)) return {};
  return "its process " + std::to_string(pid) + " is not running";
}

BusyFlag::BusyFlag(FileSystem& fs, FlagFiles& files, Clock& clock, Host& host, BusyFlagPaths paths,
                   const BusyFlagEvents& events)
    : fs_(fs), paths_(std::move(paths)) {
  const std::string text = busy_flag_text(host.process_id());
  for (int waited = 0;;) {
    // Open before the create, so that no signal falls between making the
    // flag and being bound to remove it.
    section_ = std::make_unique<CriticalSection>();
    if (fs_.kind(paths_.csy) == FileKind::kMissing) {
      const FlagCreation made = files.create_new(paths_.bsy, text);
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
      } else if (remove_if_stale(clock, host, events)) {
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
    if (waited == 0 && events.on_wait) events.on_wait();
    clock.sleep_ms(kRetryMs);
    waited += kRetryMs;
  }
}

bool BusyFlag::remove_if_stale(Clock& clock, Host& host, const BusyFlagEvents& events) {
  // Another run of this program that found the same stale flag waits here,
  // so that it cannot remove the flag this one makes next.
  std::unique_ptr<DirLock> lock;
  std::string lock_error;
  if (fs_.lock_dir(parent_dir(paths_.bsy), &lock, &lock_error) == LockResult::kHeld) return false;
  std::string content;
  const std::optional<std::time_t> written = fs_.modified_time(paths_.bsy);
  if (!written || !fs_.read_file(paths_.bsy, &content)) return false;
  const std::string reason = stale_flag_reason(content, clock.now() - *written,
                                               [&](int pid) { return host.process_running(pid); });
  if (reason.empty()) return false;
  const Status removed = fs_.remove(paths_.bsy);
  if (!removed) {
    state_ = kFailed;
    error_ = removed.error;
    return true;
  }
  if (events.on_stale) events.on_stale(reason);
  return true;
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
