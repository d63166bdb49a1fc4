// The process id of a lock file or a busy flag on arbitrary text: an id
// read is above 0 and is the text's one number, written back as the
// program writes its own it reads as itself, and a blank text is empty.
#include <string>
#include <string_view>

#include "fuzz_input.hpp"
#include "platform/process_id.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dz::ProcessIdText;
  using dz::fuzz::check;
  const std::string_view text = dz::fuzz::bytes(data, size);
  const ProcessIdText id = dz::read_process_id(text);
  constexpr std::string_view kBlanks = " \t\r\n";
  const bool blank = text.find_first_not_of(kBlanks) == std::string_view::npos;
  check((id.kind == ProcessIdText::kEmpty) == blank);
  if (id.kind != ProcessIdText::kPid) {
    check(id.pid == 0);
    return 0;
  }
  check(id.pid > 0);
  const std::size_t first = text.find_first_not_of(kBlanks);
  const std::string_view number = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  const std::size_t digits = number.find_first_not_of('0');
  check(digits != std::string_view::npos && number.substr(digits) == std::to_string(id.pid));
  const ProcessIdText again = dz::read_process_id(std::to_string(id.pid) + "\n");
  check(again.kind == ProcessIdText::kPid && again.pid == id.pid);
  return 0;
}
