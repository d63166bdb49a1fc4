// The rest of the operating system a job may need: the environment, free
// memory, the CPUs it may use, process ids, and running other programs (the clock is clock.hpp).
// Implemented by posix_host; tests hand in a fake that records command lines.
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
  virtual std::size_t free_memory() = 0;
  // The CPUs this process may run on (its affinity mask, and its cgroup's
  // CPU limit where one is set); at least 1.
  virtual unsigned usable_cpus() = 0;
  // This run's process id, and whether a process of that id runs on this
  // machine (as the mailer tells a flag left by a killed run).
  virtual int process_id() = 0;
  virtual bool process_running(int pid) = 0;
  // When this machine started; nullopt where it cannot be told.
  virtual std::optional<std::time_t> boot_time() = 0;
  // The absolute path of the current directory ("." when it cannot be had).
  virtual std::string current_directory() = 0;

  // Runs a batch file through DEZAZIV_SHELL (split on blanks) or /bin/sh
  // (a batch in DOS form from a copy without its CRs) and waits; returns
  // its exit status, -1 when it could not be run. The console is suspended
  // by the caller.
  virtual int run_batch(const std::string& host_path) = 0;
  // Replaces the process with a program (argument zero argv0); returns only
  // when that fails.
  virtual Status exec_program(const std::string& host_path, const std::string& argv0,
                              const std::vector<std::string>& args) = 0;
};

}  // namespace dz
