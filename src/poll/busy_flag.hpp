// A node's busy flag in the outbound directory, held while the poll maker
// appends to that node's flow or request file. The mailer holds nnnnmmmm.bsy
// (or nnnnmmmm.csy) while it marks sent lines and deletes flow files, so a
// line appended meanwhile could be lost. Ours holds our process id, as the
// mailer's do, so that a flag left by a killed run can be told: a .bsy whose
// process is not running here, one written before this machine started, or
// an empty one over an hour old, is stale and removed (only under the
// outbound directory's lock). A mailer's .csy is never removed; one left so
// is passed over. The flag is made whole and its removal synced. Fatal
// signals wait while the flag is held, so that it is removed on every way
// out.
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
  std::function<void()> on_wait;                         // the node is first found busy
  std::function<void(const std::string&)> on_stale;      // a stale flag was removed: why
  std::function<void(const std::string&)> on_dead_call;  // a mailer's .csy passed over: why
  // The outbound directory could not be locked (why): no stale flag is
  // removed.
  std::function<void(const std::string&)> on_unlocked;
  std::function<void(const std::string&)>
      on_note;  // the lock's note (a stale lock file taken over)
};

// The text of the flag this run makes: its process id and a line end.
std::string busy_flag_text(int pid);

// Whether an empty flag gets stale with age (a .bsy) or not (a .csy).
enum class EmptyFlag { kExpires, kStays };

// Why a flag holding content, last written age_seconds ago, is left from a
// process that is gone: it was written before this machine started, the
// process id in it does not run here, or it is empty (blanks only) and over
// an hour old (kExpires). Empty when it is not (a live process, or a text
// that is no process id). Pure but for the running test handed in.
std::string stale_flag_reason(std::string_view content, std::time_t age_seconds, bool before_boot,
                              EmptyFlag empty, const std::function<bool(int)>& running);

class BusyFlag {
 public:
  enum State { kHeld, kBusy, kFailed, kReleased };

  static constexpr int kRetryMs = 500;
  static constexpr int kPatienceMs = 5000;
  static constexpr std::time_t kEmptyFlagStaleSeconds = 3600;

  // Takes the flag at once, or retries every kRetryMs for up to kPatienceMs
  // while the mailer holds the node (kBusy after that). A stale .bsy is
  // removed (events.on_stale says why) and the flag taken. The events are
  // called while the constructor runs.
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
  // Removes the .bsy found when it is stale; true when it went (or was
  // gone), and when its removal failed (kFailed then).
  bool remove_if_stale();
  // Whether the mailer holds the node by its .csy.
  bool mailer_calls();
  // Why the flag at path is left from a process that is gone; empty when
  // it is not, or cannot be read.
  std::string left_over_reason(const std::string& path, EmptyFlag empty);
  Status remove_flag();
  void fail(std::string error);

  FileSystem& fs_;
  Clock& clock_;
  Host& host_;
  BusyFlagEvents events_;
  BusyFlagPaths paths_;
  bool call_passed_over_ = false;
  bool unlocked_said_ = false;
  State state_ = kBusy;
  std::string error_;
  std::unique_ptr<CriticalSection> section_;  // open while the flag is held
};

}  // namespace dz
