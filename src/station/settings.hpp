// The settings read from Zut.Cfg by their fixed line numbers, as read: values
// are kept whole (a value too long for the field the station's other tools
// expect is refused when the file is read, see zut_cfg.hpp), never cut.
// The message-base directory, the default limit option and what the
// station's form makes of the paths and lines the jobs write are derived here.
#pragma once

#include <string>
#include <string_view>

#include "platform/host_path.hpp"

namespace dz {

// The form of the paths Zut.Cfg lines 17 to 19 name, and so of every path the
// jobs write into the station's files: DOS paths for DOS tools ("C:\MAIL"),
// host paths for the Linux tools ("/srv/fido").
enum class StationForm { kDos, kHost };

// The form a configured path is written in: a host path begins with "/".
inline StationForm form_of(std::string_view path) {
  return !path.empty() && path[0] == '/' ? StationForm::kHost : StationForm::kDos;
}

struct Settings {
  std::string display_kind;         // line 16: "COLO..." means a colour display
  std::string message_base_parent;  // line 17: directory above the message bases
  std::string inbound;              // line 18: the mailer's inbound directory
  std::string outbound;             // line 19: the mailer's outbound directory
  std::string boss_net;             // line 23: boss net, decimal text
  std::string boss_node;            // line 24: boss node, decimal text
  std::string link_address;         // line 25: link address of new echo areas
  std::string default_limit;        // line 39: default message limit of new areas
  std::string version;              // line 46: version shown in the banners

  // The form of lines 17 to 19.
  StationForm form = StationForm::kDos;

  // A name in a directory of the station, in the station's form: behind a
  // backslash as DOS joins it, or as a host path (an empty directory being
  // the root in either form).
  std::string path_in(std::string_view dir, std::string_view name) const {
    if (form == StationForm::kDos) return std::string(dir) + "\\" + std::string(name);
    return join_path(dir_or_root(dir), name);
  }
  // The directory, or the root of its form where the setting is empty.
  std::string_view dir_or_root(std::string_view dir) const {
    if (!dir.empty()) return dir;
    return form == StationForm::kDos ? "\\" : "/";
  }
  // The message-base directory: message_base_parent with "Msg" behind it.
  std::string msg_dir() const { return path_in(message_base_parent, "Msg"); }
  // The line end of a file the program creates: CR LF for the DOS tools, LF
  // for the Linux ones.
  std::string_view line_end() const { return form == StationForm::kDos ? "\r\n" : "\n"; }
  // The default limit option of new areas: "-$m" and the limit.
  std::string limit_option() const { return "-$m" + default_limit; }
};

}  // namespace dz
