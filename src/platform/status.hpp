// The outcome of an operation that can fail for reasons outside the program
// (a missing file, a full disk): ok, or a message in plain words.
#pragma once

#include <string>
#include <utility>

namespace dz {

struct Status {
  bool ok = true;
  std::string error;  // plain words, with the host path and the system's reason

  static Status success() { return {}; }
  static Status failure(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace dz
