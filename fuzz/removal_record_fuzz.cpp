// The removal record on arbitrary bytes: the paths read back from a record
// are written as a text that reads as the same paths, and that text cut
// short at a line end reads as the paths before the cut, while a cut
// anywhere else (the header included) is refused.
#include <optional>
#include <string>
#include <vector>

#include "area_files/removal_record.hpp"
#include "fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dz::fuzz::check;
  using Paths = std::vector<std::string>;
  const std::optional<Paths> paths = dz::parse_removal_record(dz::fuzz::bytes(data, size));
  if (!paths) return 0;
  for (const std::string& p : *paths) check(!p.empty());
  const std::string text = dz::removal_record_text(*paths);
  check(dz::parse_removal_record(text) == paths);
  std::size_t whole_lines = 0;
  for (std::size_t cut = 0; cut < text.size(); ++cut) {
    const std::optional<Paths> cut_short = dz::parse_removal_record(text.substr(0, cut));
    if (cut > 0 && text[cut - 1] == '\n') {
      check(cut_short && *cut_short == Paths(paths->begin(), paths->begin() + whole_lines));
      ++whole_lines;
    } else {
      check(!cut_short);
    }
  }
  return 0;
}
