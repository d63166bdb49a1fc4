// Whether a busy flag is stale, on arbitrary flag text, age and running
// processes (the first line: age in seconds, then the ids that run): a flag
// is stale only for a boot since, a process id that does not run, or an
// empty text over an hour old (never for a mailer's .csy).
#include <charconv>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_input.hpp"
#include "platform/process_id.hpp"
#include "poll/busy_flag.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dz::EmptyFlag;
  using dz::ProcessIdText;
  using dz::fuzz::check;
  const auto [head, content] = dz::fuzz::head_and_rest(dz::fuzz::bytes(data, size));
  long age = 0;
  std::set<int> running;
  const char* at = head.data();
  const char* end = head.data() + head.size();
  at = std::from_chars(at, end, age).ptr;
  while (at < end) {
    int pid = 0;
    const auto r = std::from_chars(at + 1, end, pid);
    if (r.ec == std::errc()) running.insert(pid);
    at = r.ptr == at + 1 ? at + 1 : r.ptr;
  }
  const auto runs = [&](int pid) { return running.count(pid) != 0; };
  const ProcessIdText id = dz::read_process_id(content);
  for (const EmptyFlag empty : {EmptyFlag::kExpires, EmptyFlag::kStays}) {
    check(dz::stale_flag_reason(content, age, true, empty, runs) ==
          "it was written before this machine started");
    const std::string why = dz::stale_flag_reason(content, age, false, empty, runs);
    switch (id.kind) {
      case ProcessIdText::kPid:
        check(why.empty() == runs(id.pid));
        if (!why.empty()) check(why == "its process " + std::to_string(id.pid) + " is not running");
        break;
      case ProcessIdText::kEmpty:
        check(why.empty() ==
              (empty == EmptyFlag::kStays || age <= dz::BusyFlag::kEmptyFlagStaleSeconds));
        break;
      case ProcessIdText::kOther:
        check(why.empty());
        break;
    }
  }
  return 0;
}
