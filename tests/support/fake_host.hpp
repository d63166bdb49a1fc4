// A Host for tests: a preset environment, a clock that stands still until a
// sleep moves it on, and records of the batch files run and programs
// started, which return preset results.
#pragma once

#include <functional>
#include <map>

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
  std::time_t clock = 1'800'000'000;  // the local time zone of the fake is UTC
  std::size_t memory = 600 * 1024;
  int batch_status = 0;
  // Runs in place of the batch file (to change files as it would); may be empty.
  std::function<void(const std::string& path)> on_batch;
  // Runs at every sleep, before the clock moves on; may be empty.
  std::function<void(int seconds)> on_sleep;
  Status exec_result = Status::failure("the fake host starts no program");

  std::vector<std::string> batches;
  std::vector<ExecCall> execs;
  std::vector<int> sleeps;

  std::optional<std::string> getenv(const std::string& name) override;
  std::time_t now() override { return clock; }
  std::tm local_time(std::time_t t) override;
  void sleep_seconds(int seconds) override;
  std::size_t free_memory() override { return memory; }
  int run_batch(const std::string& host_path) override;
  Status exec_program(const std::string& host_path, const std::string& argv0,
                      const std::vector<std::string>& args) override;
};

}  // namespace dz::test
