#include "station/zut_cfg.hpp"

#include <cstddef>

#include "platform/text_lines.hpp"

namespace dz {

namespace {

constexpr int kLinesRead = 51;
constexpr int kLinesNeeded = 46;
constexpr std::size_t kPiece = 79;  // one read into the 80-byte line buffer

bool all_digits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The checks of a value: why it cannot be used as the field's value, or
// nullptr.
using Check = const char* (*)(std::string_view value);

const char* number_or_empty(std::string_view value) {
  return all_digits(value) ? nullptr : "is neither empty nor a number";
}

const char* fidonet_address(std::string_view value) {
  return is_fidonet_address(value) ? nullptr : "is not a FidoNet address (zone:net/node)";
}

// What no DOS path holds and what would split or cut the lines written from
// it: a blank (a trailing one too), one of ; , " or a control character;
// and what a batch interpreter reads as an instruction in a MAIL.BAT line or
// DOS takes for a wildcard or a switch: < > & % * ? /. A host path may hold
// its separator /.
const char* path_characters(std::string_view value, StationForm form) {
  const std::string_view refused =
      form == StationForm::kDos ? std::string_view(";,\"<>&%*?/") : std::string_view(";,\"<>&%*?");
  for (char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F || refused.find(c) != std::string_view::npos) {
      return form == StationForm::kDos
                 ? "holds a blank, a control character or one of ; , \" < > & % * ? /"
                 : "holds a blank, a control character or one of ; , \" < > & % * ?";
    }
  }
  return nullptr;
}

// A ".." component would lead the written paths out of the folder named.
const char* parent_component(std::string_view value, StationForm form) {
  if (form == StationForm::kDos && value.size() >= 2 && value[1] == ':') value.remove_prefix(2);
  const std::string_view separators = form == StationForm::kDos ? "\\/" : "/";
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find_first_of(separators, start);
    if (end == std::string_view::npos) end = value.size();
    if (value.substr(start, end - start) == "..") return "holds a .. component";
    start = end + 1;
  }
  return nullptr;
}

const char* form_name(StationForm form) {
  return form == StationForm::kDos ? "a DOS path" : "a host path";
}

struct Field {
  int line;  // 1-based
  std::string Settings::*value;
  std::size_t width;  // characters the field holds, without the terminator
  const char* name;
  Check check;  // nullptr: any text fits
  bool path = false;
};

// message_base_parent also receives "\Msg" (or "/Msg"), so its value may
// have 4 characters less than the 45 its field holds; the limit option holds
// "-$m" in front of the limit. The paths are checked for the station's form.
constexpr Field kFields[] = {
    {16, &Settings::display_kind, 19, "display kind", nullptr},
    {17, &Settings::message_base_parent, 41, "message-base directory", nullptr, true},
    {18, &Settings::inbound, 49, "inbound directory", nullptr, true},
    {19, &Settings::outbound, 49, "outbound directory", nullptr, true},
    {23, &Settings::boss_net, 10, "boss net", nullptr},
    {24, &Settings::boss_node, 10, "boss node", nullptr},
    {25, &Settings::link_address, 14, "link address", fidonet_address},
    {39, &Settings::default_limit, 6, "default message limit", number_or_empty},
    {46, &Settings::version, 5, "version", nullptr},
};

}  // namespace

bool is_fidonet_address(std::string_view s) {
  const std::size_t colon = s.find(':');
  const std::size_t slash = s.find('/');
  if (colon == std::string_view::npos || slash == std::string_view::npos || slash < colon) {
    return false;
  }
  const std::size_t dot = s.find('.', slash);
  const std::string_view zone = s.substr(0, colon);
  const std::string_view net = s.substr(colon + 1, slash - colon - 1);
  const std::string_view node =
      s.substr(slash + 1, dot == std::string_view::npos ? std::string_view::npos : dot - slash - 1);
  const std::string_view point = dot == std::string_view::npos ? "0" : s.substr(dot + 1);
  for (std::string_view part : {zone, net, node, point}) {
    if (part.empty() || !all_digits(part)) return false;
  }
  return true;
}

std::vector<std::string> zut_cfg_lines(std::string_view text) {
  std::string t = dos_text_mode(text);
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (static_cast<int>(lines.size()) < kLinesRead && pos < t.size()) {
    std::size_t end = t.find('\n', pos);
    std::size_t stop = end == std::string::npos ? t.size() : end + 1;
    if (stop - pos > kPiece) stop = pos + kPiece;
    lines.emplace_back(t.substr(pos, stop - pos));
    pos = stop;
  }
  return lines;
}

std::string zut_cfg_value(std::string_view line) {
  std::size_t bar = line.find('|');
  if (bar != std::string_view::npos) return std::string(line.substr(0, bar));
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return std::string(line);
}

ZutCfgResult parse_zut_cfg(std::string_view text) {
  ZutCfgResult r;
  std::vector<std::string> lines = zut_cfg_lines(text);
  if (static_cast<int>(lines.size()) < kLinesNeeded) {
    r.error = "Zut.Cfg has " + std::to_string(lines.size()) + " lines; at least " +
              std::to_string(kLinesNeeded) + " are needed";
    return r;
  }
  // The first path line that names a path gives the form all of them share.
  int form_line = 0;
  for (const Field& f : kFields) {
    const std::string value = zut_cfg_value(lines[f.line - 1]);
    if (f.path && !value.empty()) {
      r.settings.form = form_of(value);
      form_line = f.line;
      break;
    }
  }
  const StationForm form = r.settings.form;
  for (const Field& f : kFields) {
    std::string value = zut_cfg_value(lines[f.line - 1]);
    const std::string at = "Zut.Cfg line " + std::to_string(f.line) + " (" + f.name + ") ";
    if (value.find('\0') != std::string::npos) {
      r.error = at + "holds a NUL byte";
      return r;
    }
    if (f.path && !value.empty() && form_of(value) != form) {
      r.error = at + "is " + form_name(form_of(value)) + ", line " + std::to_string(form_line) +
                " " + form_name(form) + ": lines 17 to 19 must share one form";
      return r;
    }
    const char* why = f.check != nullptr ? f.check(value) : nullptr;
    if (f.path && why == nullptr) why = path_characters(value, form);
    if (f.path && why == nullptr) why = parent_component(value, form);
    if (why != nullptr) {
      r.error = at + why;
      return r;
    }
    if (value.size() > f.width) {
      r.error = at + "is longer than " + std::to_string(f.width) + " characters";
      return r;
    }
    r.settings.*f.value = std::move(value);
  }
  r.ok = true;
  return r;
}

}  // namespace dz
