/*
 * Folds the status and the already-there mark of an exclusive create into one kind.
 */
#include "poll/flag_files.hpp"

namespace dz {

FlagCreation FileSystemFlagFiles::create_new(const std::string& host_path, std::string_view text) {
  bool already_there = false;
  const Status made = fs_.create_new(host_path, text, &already_there);
  if (!made) return {FlagCreation::kFailed, made.error};
  // An existing file comes with an ok status, so it is told apart here.
  if (already_there) return {FlagCreation::kExists, {}};
  return {FlagCreation::kCreated, {}};
}

}  // namespace dz
