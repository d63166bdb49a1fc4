/*
 * Answers from fields the test has set and notes what was asked for, without starting anything.
 */
#include "support/fake_host.hpp"

namespace dz::test {

std::optional<std::string> FakeHost::getenv(const std::string& name) {
  const auto it = env.find(name);
  if (it == env.end()) return std::nullopt;
  return it->second;
}

int FakeHost::run_batch(const std::string& host_path) {
  batches.push_back(host_path);
  // The path is recorded first, so the callback finds this run at the end of batches.
  if (on_batch) on_batch(host_path);
  return batch_status;
}

Status FakeHost::exec_program(const std::string& host_path, const std::string& argv0,
                              const std::vector<std::string>& args) {
  execs.push_back({host_path, argv0, args});
  return exec_result;
}

}  // namespace dz::test
