/*
 * Probes a process id with signal 0 and parses the machine's start time out of /proc/stat.
 */
#include "platform/posix_process.hpp"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string>

#include "platform/posix_io.hpp"

namespace dz {

bool posix_process_running(int pid) {
  // kill takes 0 and negative ids as process groups, so they are refused first.
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::optional<std::time_t> proc_stat_boot_time(std::string_view text) {
  constexpr std::string_view kKey = "btime ";
  for (std::size_t at = 0; at < text.size();) {
    // On a last line without a newline find gives npos, which min cuts to the end of the text.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.substr(0, kKey.size()) != kKey) continue;
    const std::string_view value = line.substr(kKey.size());
    long long seconds = 0;
    const auto [stop, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // Digits must fill the rest of the line: "btime 17x" stops at the x and gives nullopt.
    if (ec != std::errc() || stop != value.data() + value.size() || seconds <= 0) {
      return std::nullopt;
    }
    return static_cast<std::time_t>(seconds);
  }
  return std::nullopt;
}

std::optional<std::time_t> posix_boot_time() {
  const std::optional<std::string> text = read_small_file("/proc/stat");
  if (!text) return std::nullopt;
  return proc_stat_boot_time(*text);
}

}  // namespace dz
