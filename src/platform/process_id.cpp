#include "platform/process_id.hpp"

#include <charconv>

namespace dz {

ProcessIdText read_process_id(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {ProcessIdText::kEmpty, 0};
  const std::size_t last = text.find_last_not_of(kBlanks);
  const std::string_view digits = text.substr(first, last - first + 1);
  // Nine digits at most: every process id fits, and so does an int.
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return {};
  }
  int pid = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (pid <= 0) return {};
  return {ProcessIdText::kPid, pid};
}

}  // namespace dz
