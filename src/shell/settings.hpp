// The settings read from Zut.Cfg by their fixed line numbers. Values are kept
// whole; a value too long for the field the station's other tools expect is
// refused when the file is read (see zut_cfg.hpp), never cut.
#pragma once

#include <string>

namespace dz {

struct Settings {
  std::string video;     // line 16: display kind ("COLOR..." means colour)
  std::string fpath;     // line 17: directory above the message bases; + "\Msg" once read
  std::string inbound;   // line 18
  std::string outbound;  // line 19
  std::string snet;      // line 23: boss net, decimal text
  std::string snode;     // line 24: boss node, decimal text
  std::string baddr;     // line 25: link address of new echo areas
  std::string mlim;      // line 39, held as "-$m" + value
  std::string ver;       // line 46: version shown in the banners
};

}  // namespace dz
