// The rest of the operating system a job may need: the environment, the
// clock, a sleep, free memory, and running other programs. Implemented by
// posix_host; tests hand in a fake that records command lines.
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/status.hpp"

namespace dz {

class Host {
 public:
  virtual ~Host() = default;

  virtual std::optional<std::string> getenv(const std::string& name) = 0;
  virtual std::time_t now() = 0;
  virtual std::tm local_time(std::time_t t) = 0;
  virtual void sleep_seconds(int seconds) = 0;
  virtual std::size_t free_memory() = 0;

  // Runs a batch file through DEZAZIV_SHELL (split on blanks) or /bin/sh and
  // waits; returns its exit status. The console is suspended by the caller.
  virtual int run_batch(const std::string& host_path) = 0;
  // Replaces the process with a program (argument zero argv0); returns only
  // when that fails.
  virtual Status exec_program(const std::string& host_path, const std::string& argv0,
                              const std::vector<std::string>& args) = 0;
};

// The C library's asctime text: "Sun Dec 20 22:47:34 2026\n".
std::string asctime_text(const std::tm& t);

}  // namespace dz
