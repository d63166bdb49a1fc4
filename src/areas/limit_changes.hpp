// What a pass of the limit editor changed: for each EchoArea line whose
// storage option differs between the old and the new text, its tag and the
// option before and after. The pass keeps every line in its place, so lines
// are paired by their index. Pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dz {

struct LimitChange {
  std::string tag;
  std::string old_option;  // empty when the line had none
  std::string new_option;

  bool operator==(const LimitChange&) const = default;
};

std::vector<LimitChange> limit_changes(std::string_view old_text, std::string_view new_text);

}  // namespace dz
