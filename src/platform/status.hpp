// The outcome of an operation that can fail for reasons outside the program
// (a missing file, a full disk): ok, or a message in plain words with the
// system's reason alone beside it, for messages that name it in their own
// words.
#pragma once

#include <string>
#include <utility>

namespace dz {

struct Status {
  bool ok = true;
  std::string error;   // plain words, with the host path and the system's reason
  std::string reason;  // the system's reason ("Permission denied"); error when there is none

  static Status success() { return {}; }
  // why: the whole message; reason: the system's reason in it, if it has one.
  static Status failure(std::string why, std::string reason = {}) {
    if (reason.empty()) reason = why;
    return {false, std::move(why), std::move(reason)};
  }
  explicit operator bool() const { return ok; }
};

}  // namespace dz
