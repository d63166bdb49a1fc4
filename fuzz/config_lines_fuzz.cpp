// Feeds arbitrary bytes as Squish.Cfg, Msged.Cfg and MAIL.BAT text to the
// pure rewriters and the catalogue reader, and checks what must always hold:
// kept lines survive byte for byte, each new area ends up defined once, and
// an update that changes nothing gives back the very same text.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "area_files/mail_bat_splice.hpp"
#include "area_files/maintenance_block.hpp"
#include "area_files/msged_cfg_update.hpp"
#include "area_files/short_names.hpp"
#include "area_files/squish_cfg_update.hpp"
#include "platform/text_lines.hpp"
#include "station/area_catalogue.hpp"
#include "station/area_line.hpp"
#include "station/config_words.hpp"
#include "station/echo_tag.hpp"

namespace {

using namespace dz;

void check(bool ok) {
  // abort() still ends the run in a build with NDEBUG, where an assert would vanish.
  if (!ok) std::abort();
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return u;
}

// Each of these lines of old_text appears in new_text, in the same order.
void check_kept_in_order(std::string_view old_text, std::string_view new_text,
                         bool (*may_go)(std::string_view)) {
  // The search resumes behind the last match, so lines that were swapped or merged into one are
  // not found again.
  std::size_t at = 0;
  for (const TextLine& l : split_lines(old_text)) {
    if (may_go(l.body)) continue;
    // The line end is part of what is looked for, so a kept line whose CR LF became LF counts as
    // lost.
    const std::string line = std::string(l.body) + std::string(l.end);
    at = new_text.find(line, at);
    check(at != std::string_view::npos);
    at += line.size();
  }
}

// Lines that an update may drop: any that names Squish or Fido in any case
// (wider than the area lines themselves, which only weakens the check).
bool msged_area_like(std::string_view line) {
  const std::string u = upper(line);
  return u.find("SQUISH") != std::string::npos || u.find("FIDO") != std::string::npos;
}

bool echo_area_line(std::string_view line) {
  const std::optional<AreaLine> a = parse_area_line(line);
  return a && a->kind == AreaKind::kEcho;
}

bool defines_tag(std::string_view line, std::string_view tag) {
  const std::optional<AreaLine> a = parse_area_line(line);
  return a && a->kind == AreaKind::kEcho && !a->tag.empty() && same_name(a->tag, tag);
}

// Four fixed areas with different limits, plus the second word of the text's first line if it
// passes as a tag. A text starting "EchoArea FOO.BAR" thus adds FOO.BAR, a tag the text may define
// already.
std::vector<NewArea> new_areas(std::string_view text) {
  std::vector<NewArea> areas = {{"FIDONEWS.TEST"},
                                {"FIDO.OTHER.TEST", AreaLimit::of(500)},
                                {"LOCAL", AreaLimit::local()},
                                {"N", AreaLimit::no_size()}};
  // Without a line end or 0x1A the search gives npos, and substr then takes the whole text.
  std::string_view rest = text.substr(0, text.find_first_of("\r\n\x1a"));
  next_word(rest);
  const std::string_view word = next_word(rest);
  if (!plausible_echo_tag(word)) return areas;
  for (const NewArea& a : areas) {
    if (same_name(a.tag, word)) return areas;  // the new-area list holds each tag once
  }
  areas.push_back({std::string(word)});
  return areas;
}

void check_catalogue(std::string_view text) {
  const std::vector<CatalogueEntry> entries = parse_catalogue(text);
  // One line yields at most one entry.
  check(entries.size() <= split_lines(text).size());
  for (const CatalogueEntry& e : entries) {
    check(e.path.find(' ') == std::string::npos);
    check(e.limit_shown == "n/a" ||
          (e.limit_shown.size() <= 7 && e.limit_shown.compare(0, 2, "-$") == 0 &&
           e.limit_shown.find(' ') == std::string::npos));
  }
  const std::string_view eol = line_end_of(text);
  // The parity of the text's length picks the flag, so inputs reach both forms of the block.
  const std::string block =
      maintenance_block(entries, "C:\\MAIL\\Msg\\*.XX?", text.size() % 2 != 0, eol);

  const Splice s = mail_bat_with(text, block);
  if (s.outcome != Splice::kDone) {
    // A splice that was not done must hand the text back untouched.
    check(s.text == text);
    return;
  }
  const std::size_t at = s.text.find(block);
  check(at != std::string::npos);
  check(std::string_view(s.text).substr(0, at) == text.substr(0, at));
  // Behind the block comes one line end in the text's own style, skipped here; what remains has to
  // start at the :dos label.
  const std::string_view rest = std::string_view(s.text).substr(at + block.size() + eol.size());
  check(begins_with_nocase(rest, ":dos"));
  // The sizes are compared first, since the unsigned subtraction would wrap if rest were longer
  // than text.
  check(text.size() >= rest.size() && text.substr(text.size() - rest.size()) == rest);
}

void check_updates(std::string_view text) {
  Settings cfg;
  cfg.message_base_parent = "C:\\MAIL";
  cfg.default_limit = "300";
  cfg.link_address = "2:250/100";

  // An empty plan must leave both files byte for byte as they were.
  check(squish_cfg_with(text, {}, cfg).text == text);
  check(msged_cfg_with(text, {}, cfg).text == text);

  const std::vector<NewArea> areas = new_areas(text);
  const std::vector<std::string> taken = taken_base_names(text, areas);
  ShortNames names(taken);
  const UpdatePlan plan = planned_areas(names, areas);
  check(plan.size() == areas.size());
  // Holds the names in upper case, so a planned NEWS fails against a taken news, and two planned
  // names that differ only in case fail against each other.
  std::set<std::string> seen;
  for (const std::string& t : taken) seen.insert(upper(t));
  for (const PlannedArea& p : plan) {
    check(!p.base.empty() && p.base.size() <= kMaxBaseName);
    check(seen.insert(upper(p.base)).second);
  }

  const ConfigUpdate sq = squish_cfg_with(text, plan, cfg);
  if (!sq.added) {
    check(sq.text == text);
  } else {
    check_kept_in_order(text, sq.text, echo_area_line);
    for (const NewArea& a : areas) {
      int definitions = 0;
      // Each matching line adds 1. An old definition left beside the new one gives 2, and a lost
      // one gives 0.
      for (const TextLine& l : split_lines(sq.text)) definitions += defines_tag(l.body, a.tag);
      check(definitions == 1);
    }
  }

  // The same plan goes into both files, so they are tested with the same base names.
  const ConfigUpdate ms = msged_cfg_with(text, plan, cfg);
  if (!ms.added) {
    check(ms.text == text);
  } else {
    check_kept_in_order(text, ms.text, msged_area_like);
    for (const PlannedArea& p : plan) {
      const std::string line = msged_area_line(p, cfg);
      int found = 0;
      // The comparison binds tighter than +=, so each equal line adds 1; a line the text held
      // already must not end up there twice.
      for (const TextLine& l : split_lines(ms.text)) found += l.body == line;
      check(found == 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_catalogue(text);
  check_updates(text);
  return 0;
}
