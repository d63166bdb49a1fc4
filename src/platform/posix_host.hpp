// The Host of the real machine: the process environment, sysconf's free physical memory, fork/exec
// for batch files and execv for the menu program.
#pragma once

#include "platform/host.hpp"

namespace dz {

class PosixHost final : public Host {
 public:
  std::optional<std::string> getenv(const std::string& name) override;
  // Available physical memory (free pages times the page size).
  std::size_t free_memory() override;
  int process_id() override;
  bool process_running(int pid) override;
  unsigned usable_cpus() override;
  std::optional<std::time_t> boot_time() override;
  std::string current_directory() override;
  // The exit status of the batch run; 128 + the signal when a signal ended it,
  // 127 when the shell could not be started, -1 when no process was made.
  // The batch runs in a process group of its own, in the terminal's
  // foreground; a signal that ends this run meanwhile is handed to it first
  // (see PosixTerminalState::child_group_started); what is left of its
  // group 3 s later is ended with SIGTERM, then SIGKILL.
  int run_batch(const std::string& host_path) override;
  Status exec_program(const std::string& host_path, const std::string& argv0,
                      const std::vector<std::string>& args) override;
};

}  // namespace dz
