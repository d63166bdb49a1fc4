// A Host for tests: a preset environment and records of the batch files run and programs
// started, which return preset results.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "platform/host.hpp"

namespace dz::test {

class FakeHost final : public Host {
 public:
  struct ExecCall {
    std::string path;
    std::string argv0;
    std::vector<std::string> args;
  };

  std::map<std::string, std::string> env;
  std::size_t memory = 600 * 1024;
  int batch_status = 0;
  // Runs in place of the batch file (to change files as it would); may be empty.
  std::function<void(const std::string& path)> on_batch;
  Status exec_result = Status::failure("the fake host starts no program");

  int pid = 4242;
  std::string cwd = "/";
  std::set<int> running{4242};  // the process ids that run "here"
  std::optional<std::time_t> booted;

  std::vector<std::string> batches;
  std::vector<ExecCall> execs;

  std::optional<std::string> getenv(const std::string& name) override;
  std::size_t free_memory() override { return memory; }
  unsigned cpus = 2;
  unsigned usable_cpus() override { return cpus; }
  int process_id() override { return pid; }
  bool process_running(int p) override { return running.count(p) != 0; }
  std::optional<std::time_t> boot_time() override { return booted; }
  std::string current_directory() override { return cwd; }
  int run_batch(const std::string& host_path) override;
  Status exec_program(const std::string& host_path, const std::string& argv0,
                      const std::vector<std::string>& args) override;
};

}  // namespace dz::test
