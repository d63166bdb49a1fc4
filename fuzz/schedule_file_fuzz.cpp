// The schedule file on arbitrary bytes: never more entries than the list
// holds, and a list written out reads back as itself.
#include <string>

#include "fuzz_input.hpp"
#include "poll/schedule_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dz::fuzz::check;
  const dz::ScheduleList list = dz::parse_schedule(dz::fuzz::bytes(data, size));
  check(list.entries.size() <= dz::kMaxEntries);
  const dz::ScheduleList again = dz::parse_schedule(dz::schedule_text(list.entries, "\r\n"));
  check(again.entries == list.entries && !again.cut);
  // In LF lines too, unless an entry ends in the CR that LF would join.
  bool cr_at_end = false;
  for (const std::string& e : list.entries)
    cr_at_end = cr_at_end || (!e.empty() && e.back() == '\r');
  if (!cr_at_end) {
    const dz::ScheduleList lf = dz::parse_schedule(dz::schedule_text(list.entries, "\n"));
    check(lf.entries == list.entries && !lf.cut);
  }
  return 0;
}
