/*
 * Makes a uniquely named folder on construction and deletes the whole tree on destruction; the
 * helpers in between resolve relative names through file(). Failing to create the folder, or to
 * open or write a file, is recorded as a non-fatal test failure, so control still returns to the
 * test.
 */
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dz::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "dz-test-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so on success pattern holds the real folder
  // name.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests take permissions away; give them back so that everything goes.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // is_directory follows links; without the symlink test, permissions of a link's target outside
    // the folder could change.
    if (it->is_directory(ec) && !it->is_symlink(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
  }
  fs::remove_all(path_, ec);
}

std::string TempDir::file(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
  const fs::path p = file(name);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << p;
}

void TempDir::mkdir(std::string_view name) const {
  fs::create_directories(file(name));
}

std::string TempDir::read(std::string_view name) const {
  std::ifstream in(file(name), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << file(name);
    return {};
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempDir::exists(std::string_view name) const {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link counts as existing.
  return fs::exists(fs::symlink_status(file(name), ec));
}

std::vector<std::string> TempDir::names(std::string_view sub) const {
  std::vector<std::string> out;
  std::error_code ec;
  // A missing folder sets ec and gives an empty list instead of throwing.
  for (const auto& entry : fs::directory_iterator(sub.empty() ? path_ : file(sub), ec)) {
    out.push_back(entry.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace dz::test
