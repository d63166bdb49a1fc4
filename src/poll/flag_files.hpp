// Creating a flag file that must not exist yet, the way mailers take a
// node's busy flag (an exclusive create: of two takers exactly one wins).
// FileSystemFlagFiles does it through the FileSystem's exclusive create.
// Tests hand in their own.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.hpp"

namespace dz {

struct FlagCreation {
  enum Kind { kCreated, kExists, kFailed } kind = kCreated;
  std::string error;  // kFailed: plain words with the host path
};

class FlagFiles {
 public:
  virtual ~FlagFiles() = default;
  // Creates a file holding text at host_path; kExists when a file of that
  // name is there.
  virtual FlagCreation create_new(const std::string& host_path, std::string_view text) = 0;
};

class FileSystemFlagFiles final : public FlagFiles {
 public:
  explicit FileSystemFlagFiles(FileSystem& fs) : fs_(fs) {}
  FlagCreation create_new(const std::string& host_path, std::string_view text) override;

 private:
  FileSystem& fs_;
};

}  // namespace dz
