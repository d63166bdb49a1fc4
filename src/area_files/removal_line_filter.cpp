#include "area_files/removal_line_filter.hpp"

#include <cstddef>

#include "platform/text_lines.hpp"
#include "station/area_line.hpp"
#include "station/config_words.hpp"
#include "station/msged_line.hpp"

namespace dz {
namespace {

// Where word stands in text, compared without regard to case, from start on.
std::size_t find_nocase(std::string_view text, std::string_view word, std::size_t start = 0) {
  for (std::size_t i = start; i + word.size() <= text.size(); ++i) {
    if (same_name(text.substr(i, word.size()), word)) return i;
  }
  return std::string_view::npos;
}

// Whether path stands in text as a whole word: at the start or behind a
// separator, and at the end or before one.
bool names_path(std::string_view text, std::string_view path) {
  if (path.empty()) return false;
  for (std::size_t at = find_nocase(text, path); at != std::string_view::npos;
       at = find_nocase(text, path, at + 1)) {
    const std::size_t end = at + path.size();
    const bool open = at == 0 || is_separator(text[at - 1]);
    const bool closed = end == text.size() || is_separator(text[end]);
    if (open && closed) return true;
  }
  return false;
}

enum class LineKind { kOther, kEchoArea, kEditorArea };

LineKind kind_of(std::string_view line) {
  const std::optional<AreaLine> area = parse_area_line(line);
  if (area && area->kind == AreaKind::kEcho) return LineKind::kEchoArea;
  return read_msged_line(line).echo_or_local() ? LineKind::kEditorArea : LineKind::kOther;
}

bool area_line_names(LineKind kind, std::string_view line, std::string_view path) {
  if (kind == LineKind::kEchoArea) return same_name(parse_area_line(line)->path, path);
  return names_path(read_msged_line(line).fields, path);
}

// What follows a Ctrl-Z stays behind the filtered text as it was.
void keep_tail(std::string& out, std::string_view text) {
  const std::size_t eof = text.find('\x1a');
  if (eof != std::string_view::npos) out += text.substr(eof);
}

bool holds_personal(std::string_view text) {
  return find_nocase(text, "PERSONAL") != std::string_view::npos;
}

}  // namespace

bool is_personal_area(std::string_view path) {
  return holds_personal(path);
}

FilteredText without_area_lines(std::string_view text, const std::vector<std::string>& paths) {
  FilteredText out;
  for (const TextLine& l : split_lines(text)) {
    const std::string_view live = l.body.substr(0, l.body.find(';'));
    const LineKind kind = kind_of(live);
    bool drop = false;
    if (kind != LineKind::kOther) {
      const bool personal_line = holds_personal(live);
      for (const std::string& path : paths) {
        if (is_personal_area(path)) {
          if (personal_line) ++out.refusals;
        } else if (area_line_names(kind, l.body, path)) {
          drop = true;
          break;
        }
      }
    }
    if (drop) {
      ++out.dropped;
      continue;
    }
    out.text += l.body;
    out.text += l.end;
  }
  keep_tail(out.text, text);
  return out;
}

FilteredText without_maintenance_lines(std::string_view text,
                                       const std::vector<std::string>& paths) {
  FilteredText out;
  bool below_label = false;
  bool personal = false;
  for (const std::string& path : paths) personal = personal || is_personal_area(path);
  for (const TextLine& l : split_lines(text)) {
    bool drop = false;
    if (below_label) {
      if (personal) out.refusals = 1;
      for (const std::string& path : paths) {
        if (!is_personal_area(path) && names_path(l.body, path)) {
          drop = true;
          break;
        }
      }
    } else {
      below_label = same_name(l.body, ":sqp");
    }
    if (drop) {
      ++out.dropped;
      continue;
    }
    out.text += l.body;
    out.text += l.end;
  }
  keep_tail(out.text, text);
  return out;
}

}  // namespace dz
