// The settings read from Zut.Cfg by their fixed line numbers, as read: values
// are kept whole (a value too long for the field the station's other tools
// expect is refused when the file is read, see zut_cfg.hpp), never cut.
// The message-base directory and the default limit option are derived here.
#pragma once

#include <string>

namespace dz {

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

  // The message-base directory: message_base_parent with "\Msg" behind it.
  std::string msg_dir() const { return message_base_parent + "\\Msg"; }
  // The default limit option of new areas: "-$m" and the limit.
  std::string limit_option() const { return "-$m" + default_limit; }
};

}  // namespace dz
