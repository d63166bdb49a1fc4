// A node's busy flag in the outbound directory, held while the poll maker
// appends to that node's flow or request file. The mailer holds nnnnmmmm.bsy
// (or nnnnmmmm.csy) while it marks sent lines and deletes flow files, so a
// line appended meanwhile could be lost. Fatal signals wait while the flag
// is held, so that it is removed on every way out.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/clock.hpp"
#include "platform/critical_section.hpp"
#include "platform/file_system.hpp"
#include "poll/flag_files.hpp"

namespace dz {

struct BusyFlagPaths {
  std::string bsy;  // host paths in the outbound directory
  std::string csy;
};

class BusyFlag {
 public:
  enum State { kHeld, kBusy, kFailed, kReleased };

  static constexpr int kRetryMs = 500;
  static constexpr int kPatienceMs = 5000;

  // Takes the flag at once, or retries every kRetryMs for up to kPatienceMs
  // while the mailer holds the node (kBusy after that). on_wait runs once,
  // when the node is first found busy.
  BusyFlag(FileSystem& fs, FlagFiles& files, Clock& clock, BusyFlagPaths paths,
           const std::function<void()>& on_wait);
  ~BusyFlag();
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

  State state() const { return state_; }
  const std::string& error() const { return error_; }  // kFailed: why
  // Removes a held flag; a failure in plain words.
  Status release();

 private:
  FileSystem& fs_;
  BusyFlagPaths paths_;
  State state_ = kBusy;
  std::string error_;
  std::unique_ptr<CriticalSection> section_;  // open while the flag is held
};

}  // namespace dz
