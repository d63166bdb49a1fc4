/*
 * Builds one sentence on the damage a scan recorded: where the first stretch starts, how it was
 * passed, and the count when above one; zero stretches give an empty string.
 */
#include "intake/damage_note.hpp"

namespace dz {

std::string damage_note(std::string_view name, const BaseDamage& damage) {
  if (damage.stretches == 0) return {};
  std::string line = std::string(name) + " is damaged at byte " + std::to_string(damage.at);
  if (damage.cut_freed_frame) {
    line += ": the file ends inside a freed frame there, passed over";
  } else {
    line += ": read byte by byte up to byte " + std::to_string(damage.read_to);
  }
  if (damage.stretches > 1) {
    line += " (the first of " + std::to_string(damage.stretches) + " damaged stretches)";
  }
  return line + ".";
}

}  // namespace dz
