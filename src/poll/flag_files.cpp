#include "poll/flag_files.hpp"

namespace dz {

FlagCreation FileSystemFlagFiles::create_new(const std::string& host_path) {
  if (fs_.kind(host_path) != FileKind::kMissing) return {FlagCreation::kExists, {}};
  const Status made = fs_.append(host_path, "");
  if (!made) return {FlagCreation::kFailed, made.error};
  return {FlagCreation::kCreated, {}};
}

}  // namespace dz
