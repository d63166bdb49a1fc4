#include "area_files/removal_line_filter.hpp"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "platform/dos_name_hash.hpp"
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

bool holds_personal(std::string_view text) {
  return find_nocase(text, "PERSONAL") != std::string_view::npos;
}

constexpr std::size_t kNone = std::string_view::npos;

// The paths chosen for removal, looked up by the words of a line, so that a
// filter is linear in the size of the text plus the number of paths. A path
// is known by its list position; the PERSONAL paths are never matched, only
// counted.
class ChosenPaths {
 public:
  explicit ChosenPaths(const std::vector<std::string>& paths) : paths_(paths) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const std::string& path = paths[i];
      if (is_personal_area(path)) {
        personal_.push_back(i);
      } else if (std::any_of(path.begin(), path.end(), is_separator)) {
        spaced_.push_back(i);  // never one word: searched for as it stands
      } else {
        first_.emplace(path, i);  // keeps the first position of a repeat
        if (lengths_.size() <= path.size()) lengths_.resize(path.size() + 1);
        lengths_[path.size()] = true;
      }
    }
  }

  bool any_personal() const { return !personal_.empty(); }

  // The list position of the first path equal to path; kNone when none is.
  std::size_t equal_to(std::string_view path) const {
    std::size_t first = lookup(path);
    for (std::size_t i : spaced_) {
      if (same_name(paths_[i], path)) first = std::min(first, i);
    }
    return first;
  }

  // The list position of the first path that stands in text as a whole
  // word; kNone when none does.
  std::size_t named_in(std::string_view text) const {
    std::size_t first = kNone;
    for (std::string_view rest = text, word = next_word(rest); !word.empty();
         word = next_word(rest)) {
      first = std::min(first, lookup(word));
    }
    for (std::size_t i : spaced_) {
      if (i < first && names_path(text, paths_[i])) first = i;
    }
    return first;
  }

  // How many PERSONAL paths the list holds before position at (all of them
  // for kNone).
  int personal_before(std::size_t at) const {
    return static_cast<int>(std::lower_bound(personal_.begin(), personal_.end(), at) -
                            personal_.begin());
  }

 private:
  std::size_t lookup(std::string_view word) const {
    // Most words of a line are no path at all: their length tells.
    if (word.size() >= lengths_.size() || !lengths_[word.size()]) return kNone;
    const auto it = first_.find(word);
    return it == first_.end() ? kNone : it->second;
  }

  const std::vector<std::string>& paths_;
  std::unordered_map<std::string, std::size_t, DosNameHash, DosNameEqual> first_;
  std::vector<bool> lengths_;  // of the paths in first_
  std::vector<std::size_t> spaced_;
  std::vector<std::size_t> personal_;  // ascending
};

enum class LineKind { kOther, kEchoArea, kEditorArea };

LineKind kind_of(std::string_view line) {
  const std::optional<AreaLine> area = parse_area_line(line);
  if (area && area->kind == AreaKind::kEcho) return LineKind::kEchoArea;
  return read_msged_line(line).echo_or_local() ? LineKind::kEditorArea : LineKind::kOther;
}

// The list position of the first path the area line names; kNone when none.
std::size_t first_named(const ChosenPaths& chosen, LineKind kind, std::string_view line) {
  if (kind == LineKind::kEchoArea) return chosen.equal_to(parse_area_line(line)->path);
  return chosen.named_in(read_msged_line(line).fields);
}

// What follows a Ctrl-Z stays behind the filtered text as it was.
void keep_tail(std::string& out, std::string_view text) {
  const std::size_t eof = text.find('\x1a');
  if (eof != std::string_view::npos) out += text.substr(eof);
}

}  // namespace

bool is_personal_area(std::string_view path) {
  return holds_personal(path);
}

FilteredText without_area_lines(std::string_view text, const std::vector<std::string>& paths) {
  const ChosenPaths chosen(paths);
  FilteredText out;
  out.text.reserve(text.size());
  for_each_line(text, [&](const TextLine& l) {
    const std::string_view live = l.body.substr(0, l.body.find(';'));
    const LineKind kind = kind_of(live);
    if (kind != LineKind::kOther) {
      const std::size_t drop = first_named(chosen, kind, l.body);
      if (chosen.any_personal() && holds_personal(live))
        out.refusals += chosen.personal_before(drop);
      if (drop != kNone) {
        ++out.dropped;
        return;
      }
    }
    out.text += l.body;
    out.text += l.end;
  });
  keep_tail(out.text, text);
  return out;
}

FilteredText without_maintenance_lines(std::string_view text,
                                       const std::vector<std::string>& paths) {
  const ChosenPaths chosen(paths);
  FilteredText out;
  out.text.reserve(text.size());
  bool below_label = false;
  for_each_line(text, [&](const TextLine& l) {
    if (below_label) {
      if (chosen.any_personal()) out.refusals = 1;
      if (chosen.named_in(l.body) != kNone) {
        ++out.dropped;
        return;
      }
    } else {
      below_label = same_name(l.body, ":sqp");
    }
    out.text += l.body;
    out.text += l.end;
  });
  keep_tail(out.text, text);
  return out;
}

}  // namespace dz
