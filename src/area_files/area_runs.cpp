#include "area_files/area_runs.hpp"

#include "platform/text_lines.hpp"

namespace dz {

ConfigUpdate with_area_lines(std::string_view old_text, const AreaRunRules& rules,
                             const std::vector<std::string>& new_lines, std::string_view if_empty) {
  if (new_lines.empty()) return {std::string(old_text), false};

  const std::string_view eol = line_end_of(old_text, if_empty);
  std::string out;
  out.reserve(old_text.size() + new_lines.size() * 80);
  bool in_run = false;
  bool written = false;
  bool open_line = false;  // the last line copied has no line end
  const auto write_new = [&] {
    if (open_line) out += eol;
    for (const std::string& l : new_lines) {
      out += l;
      out += eol;
    }
    written = true;
  };

  for_each_line(old_text, [&](const TextLine& l) {
    if (in_run && !rules.continues_run(l.body)) {
      in_run = false;
      if (!written) write_new();
    }
    if (!in_run && rules.starts_run(l.body)) in_run = true;
    if (in_run && rules.defines_new_area(l.body)) return;
    out += l.body;
    out += l.end;
    open_line = l.end.empty();
  });
  // A run that ends the file, or no run at all: the new lines close the file.
  if (!written) write_new();

  const std::size_t eof = old_text.find('\x1a');
  if (eof != std::string_view::npos) out += old_text.substr(eof);
  return {std::move(out), true};
}

}  // namespace dz
