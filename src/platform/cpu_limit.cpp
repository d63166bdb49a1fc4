/*
 * Two independent parsers work on text the caller has already read, and answer nullopt for
 * whatever they cannot use.
 */
#include "platform/cpu_limit.hpp"

#include <charconv>

namespace dz {

std::optional<std::string> cgroup_v2_path(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // On a last line without a newline, end is npos and substr takes all that remains.
    const std::string_view line = text.substr(0, end);
    if (line.starts_with("0::")) return std::string(line.substr(3));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return std::nullopt;
}

std::optional<unsigned> cpus_of_cpu_max(std::string_view text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view quota_text = text.substr(0, blank);
  std::string_view period_text = text.substr(blank + 1);
  // The newline must go first, since the check below wants every character of the period used up.
  while (!period_text.empty() && (period_text.back() == '\n' || period_text.back() == ' ')) {
    period_text.remove_suffix(1);
  }
  unsigned long long quota = 0, period = 0;
  const auto q = std::from_chars(quota_text.data(), quota_text.data() + quota_text.size(), quota);
  const auto p =
      std::from_chars(period_text.data(), period_text.data() + period_text.size(), period);
  // Comparing ptr with the end refuses digits followed by other text; a zero period would divide
  // by zero below.
  if (q.ec != std::errc{} || q.ptr != quota_text.data() + quota_text.size() ||
      p.ec != std::errc{} || p.ptr != period_text.data() + period_text.size() || quota == 0 ||
      period == 0) {
    return std::nullopt;  // "max", or nothing a limit can be read from
  }
  // "150000 100000" gives 249999 / 100000 = 2; the cap of 65536 keeps the cast from cutting off
  // high bits.
  return static_cast<unsigned>(
      std::min<unsigned long long>((quota + period - 1) / period, 1u << 16));
}

}  // namespace dz
