// The update record on arbitrary bytes: a plan read back from a record is
// written as a text that reads as the same plan, and that text cut short at
// a line end reads as the areas before the cut, while a cut inside an area
// line is refused: a record the write cut short never passes for a whole
// one with an area mangled.
#include <optional>
#include <string>

#include "area_files/update_journal.hpp"
#include "fuzz_input.hpp"

namespace {

using dz::fuzz::check;

bool same_areas(const dz::UpdatePlan& a, const dz::UpdatePlan& b, std::size_t count) {
  if (a.size() < count || b.size() < count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (a[i].area.tag != b[i].area.tag || !(a[i].area.limit == b[i].area.limit) ||
        a[i].base != b[i].base) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<dz::UpdatePlan> plan = dz::parse_journal(dz::fuzz::bytes(data, size));
  if (!plan) return 0;
  for (const dz::PlannedArea& p : *plan) check(!p.area.tag.empty() && !p.base.empty());
  const std::string text = dz::journal_text(*plan);
  const std::optional<dz::UpdatePlan> again = dz::parse_journal(text);
  check(again && again->size() == plan->size() && same_areas(*again, *plan, plan->size()));
  const std::size_t header = text.find('\n') + 1;
  std::size_t whole_lines = 0;
  for (std::size_t cut = header; cut < text.size(); ++cut) {
    const std::optional<dz::UpdatePlan> cut_short = dz::parse_journal(text.substr(0, cut));
    if (text[cut - 1] == '\n') {
      check(cut_short && cut_short->size() == whole_lines &&
            same_areas(*cut_short, *plan, whole_lines));
      ++whole_lines;
    } else {
      check(!cut_short);
    }
  }
  return 0;
}
