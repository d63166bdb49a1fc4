// The new-area list: areas to be added to Squish.Cfg, Msged.Cfg and the
// maintenance block of MAIL.BAT, each with its message-limit choice. Filled
// by the orphan scan or by manual entry, planned and written by the
// area-file updates.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace dz {

// The message-limit choice of a new area.
struct AreaLimit {
  enum Kind {
    kDefault,  // the station's default limit option
    kStatic,   // a limit of its own: messages
    kNoSize,   // written without a limit number
    kLocal,    // a local area: no limit, no link
  } kind = kDefault;
  int messages = 0;  // for kStatic, > 0

  static constexpr AreaLimit standard() { return {}; }
  static constexpr AreaLimit of(int messages) { return {kStatic, messages}; }
  static constexpr AreaLimit no_size() { return {kNoSize, 0}; }
  static constexpr AreaLimit local() { return {kLocal, 0}; }

  bool operator==(const AreaLimit&) const = default;
};

struct NewArea {
  NewArea(std::string tag, AreaLimit limit = AreaLimit::standard())
      : tag(std::move(tag)), limit(limit) {}

  std::string tag;
  AreaLimit limit;
};

using NewAreaList = std::vector<NewArea>;

}  // namespace dz
