// The change-log entries of a removal: one per area, with its tag (taken
// from Squish.Cfg before the rewrites), its path and the message-base files
// deleted, marked as a change when Squish.Cfg no longer names the path
// afterwards, else as a failure.
#pragma once

#include <string>
#include <vector>

#include "area_files/removal_deletion.hpp"
#include "station/run_context.hpp"

namespace dz {

class RemovalLog {
 public:
  // Reads the tags of the areas while Squish.Cfg still defines them.
  RemovalLog(const RunContext& ctx, const std::vector<std::string>& paths);

  // The files deleted of the area with that path.
  void add_deletions(const std::string& path, const std::vector<BaseFileDeletion>& done);
  // After the rewrites: one entry per area.
  void write(const RunContext& ctx) const;

 private:
  struct Entry {
    std::string path;
    std::string tag;
    std::vector<std::string> deleted;
  };
  std::vector<Entry> entries_;
};

}  // namespace dz
