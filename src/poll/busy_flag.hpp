// A node's busy flag in the outbound directory, held while the poll maker
// appends to that node's flow or request file. The mailer holds nnnnmmmm.bsy
// (or nnnnmmmm.csy) while it marks sent lines and deletes flow files, so a
// line appended meanwhile could be lost. Ours holds our process id, as the
// mailer's do, so that a flag left by a killed run can be told: a .bsy whose
// process is not running here, or an empty one over an hour old, is stale
// and removed. Fatal signals wait while the flag is held, so that it is
// removed on every way out.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.hpp"
#include "platform/critical_section.hpp"
#include "platform/file_system.hpp"
#include "platform/host.hpp"
#include "poll/flag_files.hpp"

namespace dz {

struct BusyFlagPaths {
  std::string bsy;  // host paths in the outbound directory
  std::string csy;
};

struct BusyFlagEvents {
  std::function<void()> on_wait;                     // the node is first found busy
  std::function<void(const std::string&)> on_stale;  // a stale flag was removed: why
};

// The text of the flag this run makes: its process id and a line end.
std::string busy_flag_text(int pid);

// Why a .bsy holding content, last written age_seconds ago, is stale: the
// process id in it does not run here, or it is empty (blanks only) and over
// an hour old. Empty when it is not stale (a live process, or a text that
// is no process id). Pure but for the running test handed in.
std::string stale_flag_reason(std::string_view content, std::time_t age_seconds,
                              const std::function<bool(int)>& running);

class BusyFlag {
 public:
  enum State { kHeld, kBusy, kFailed, kReleased };

  static constexpr int kRetryMs = 500;
  static constexpr int kPatienceMs = 5000;
  static constexpr std::time_t kEmptyFlagStaleSeconds = 3600;

  // Takes the flag at once, or retries every kRetryMs for up to kPatienceMs
  // while the mailer holds the node (kBusy after that). A stale .bsy is
  // removed (events.on_stale says why) and the flag taken.
  BusyFlag(FileSystem& fs, FlagFiles& files, Clock& clock, Host& host, BusyFlagPaths paths,
           const BusyFlagEvents& events);
  ~BusyFlag();
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

  State state() const { return state_; }
  const std::string& error() const { return error_; }  // kFailed: why
  // Removes a held flag; a failure in plain words.
  Status release();

 private:
  // Removes the .bsy found when it is stale; true when it went.
  bool remove_if_stale(Clock& clock, Host& host, const BusyFlagEvents& events);

  FileSystem& fs_;
  BusyFlagPaths paths_;
  State state_ = kBusy;
  std::string error_;
  std::unique_ptr<CriticalSection> section_;  // open while the flag is held
};

}  // namespace dz
