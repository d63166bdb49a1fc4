// The schedule file on arbitrary bytes: never more entries than the list
// holds, and a list written out reads back as itself.
#include "fuzz_input.hpp"
#include "poll/schedule_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dz::fuzz::check;
  const dz::ScheduleList list = dz::parse_schedule(dz::fuzz::bytes(data, size));
  check(list.entries.size() <= dz::kMaxEntries);
  const dz::ScheduleList again = dz::parse_schedule(dz::schedule_text(list.entries));
  check(again.entries == list.entries && !again.cut);
  return 0;
}
