#include "area_files/short_names.hpp"

#include <array>

#include "platform/dos_path.hpp"
#include "station/area_line.hpp"

namespace dz {
namespace {

bool base_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// A name DOS takes for a device, whatever follows a dot: a message base of
// that name would be the serial port or the printer.
bool is_device_name(std::string_view name) {
  const std::string u = dos_upper(name.substr(0, name.find('.')));
  if (u == "CON" || u == "NUL" || u == "AUX" || u == "PRN") return true;
  return u.size() == 4 && (u.rfind("COM", 0) == 0 || u.rfind("LPT", 0) == 0) && u[3] >= '1' &&
         u[3] <= '9';
}

}  // namespace

std::string base_candidate(std::string_view tag) {
  std::string name(tag);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name[dot] = '_';
  for (char& c : name) {
    if (!base_char(c)) c = '_';
  }
  return name;
}

ShortNames::ShortNames(const std::vector<std::string>& in_use) {
  for (const std::string& n : in_use) add_in_use(n);
}

void ShortNames::add_in_use(std::string_view name) {
  if (const std::optional<std::uint64_t> key = short_name_key(name)) names_.insert(*key);
}

bool ShortNames::is_taken(std::string_view name) const {
  if (name.empty() || is_device_name(name)) return true;
  const std::optional<std::uint64_t> key = short_name_key(name);
  return key && names_.contains(*key);
}

std::string ShortNames::take(std::string name) {
  add_in_use(name);
  return name;
}

// The stem cut in front of a decimal number so that both fit 8 characters: the
// first such name that is free. There are far more of them than names in use,
// so the search ends; it goes on from the number the stem had last, so that
// many names of one stem cost no more than one each.
std::string ShortNames::numbered(std::string_view stem) {
  unsigned long& n = next_number_[dos_upper(stem)];
  for (;; ++n) {
    const std::string digits = std::to_string(n);
    std::string name(stem.substr(0, kMaxBaseName - digits.size()));
    name += digits;
    if (!is_taken(name)) return name;
  }
}

// The digits of the run go into the candidate one clash after the other;
// after each change the candidate is checked against every name again.
std::string ShortNames::with_digits(std::string candidate) {
  const std::string original = candidate;
  while (is_taken(candidate)) {
    if (digit_place_ > candidate.size()) return numbered(original);
    candidate[candidate.size() - digit_place_] = next_digit_;
    if (next_digit_ == '9') {
      next_digit_ = '0';
      ++digit_place_;
    } else {
      ++next_digit_;
    }
  }
  return candidate;
}

std::string ShortNames::short_base_name(std::string_view candidate) {
  if (candidate.size() > kMaxBaseName) {
    std::string shortened(candidate.substr(0, 4));
    shortened += candidate.substr(candidate.size() - 4);
    return take(with_digits(std::move(shortened)));
  }
  if (!is_taken(candidate)) return take(std::string(candidate));
  if (candidate.size() == kMaxBaseName) return take(with_digits(std::string(candidate)));
  return take(numbered(candidate));
}

std::vector<std::string> taken_base_names(std::string_view squish_cfg_text,
                                          const NewAreaList& replaced) {
  NameSet replaced_tags;
  for (const NewArea& a : replaced) replaced_tags.insert(a.tag);
  std::vector<std::string> names;
  for_each_area_line(squish_cfg_text, [&](const PlacedAreaLine& l) {
    const AreaLine& a = l.area;
    if (a.kind == AreaKind::kEcho && !a.tag.empty() && replaced_tags.contains(a.tag)) return;
    const std::string_view base = base_name_of(a.path);
    if (!base.empty()) names.emplace_back(base);
  });
  return names;
}

std::vector<std::string> message_base_stems(const std::vector<std::string>& file_names) {
  static constexpr std::array<std::string_view, 5> kExtensions = {".SQB", ".SQD", ".SQI", ".SQL",
                                                                  ".SQO"};
  std::vector<std::string> stems;
  for (const std::string& f : file_names) {
    if (f.size() <= 4) continue;
    const std::string_view ext = std::string_view(f).substr(f.size() - 4);
    for (std::string_view e : kExtensions) {
      if (same_name(ext, e)) stems.push_back(f.substr(0, f.size() - 4));
    }
  }
  return stems;
}

UpdatePlan planned_areas(ShortNames& names, const NewAreaList& areas) {
  UpdatePlan plan;
  plan.reserve(areas.size());
  for (const NewArea& a : areas) plan.push_back({a, names.short_base_name(base_candidate(a.tag))});
  return plan;
}

}  // namespace dz
