// The new-area list: areas to be added to Squish.Cfg, Msged.Cfg and the
// maintenance block of MAIL.BAT, each with its message-limit choice. Filled
// by the orphan scan or by manual entry, read by the appenders.
#pragma once

#include <string>
#include <vector>

namespace dz {

// Limit choice of a new area: 0 the default limit, > 0 a static limit.
constexpr int kNoSize = -1;   // written without a limit number
constexpr int kNonEcho = -2;  // a local area: no limit, no link

struct NewArea {
  std::string tag;
  int limit = 0;
};

using NewAreaList = std::vector<NewArea>;

}  // namespace dz
