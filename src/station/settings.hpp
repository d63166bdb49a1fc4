// The settings read from Zut.Cfg by their fixed line numbers, as read: values
// are kept whole (a value too long for the field the station's other tools
// expect is refused when the file is read, see zut_cfg.hpp), never cut.
// The message-base directory and the default limit option are derived here.
#pragma once

#include <string>

namespace dz {

struct Settings {
  std::string video;     // line 16: display kind ("COLO..." means colour)
  std::string fpath;     // line 17: directory above the message bases
  std::string inbound;   // line 18: the mailer's inbound directory
  std::string outbound;  // line 19: the mailer's outbound directory
  std::string snet;      // line 23: boss net, decimal text
  std::string snode;     // line 24: boss node, decimal text
  std::string baddr;     // line 25: link address of new echo areas
  std::string mlim;      // line 39: default message limit of new areas
  std::string ver;       // line 46: version shown in the banners

  // The message-base directory: fpath with "\Msg" behind it.
  std::string msg_dir() const { return fpath + "\\Msg"; }
  // The default limit option of new areas: "-$m" and the limit.
  std::string limit_option() const { return "-$m" + mlim; }
};

}  // namespace dz
