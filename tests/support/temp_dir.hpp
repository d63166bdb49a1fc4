// A temporary folder for one test, removed with everything in it when the
// object goes; helpers write and read files in it by relative name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dz::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path()/name; name may contain "/" for subfolders.
  std::string file(std::string_view name) const;
  // Creates or replaces the file, making the folders above it.
  void write(std::string_view name, std::string_view bytes) const;
  void mkdir(std::string_view name) const;
  // The whole file; fails the test when it cannot be read.
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;
  // The names in the folder (or a subfolder), sorted.
  std::vector<std::string> names(std::string_view sub = {}) const;

 private:
  std::string path_;
};

}  // namespace dz::test
