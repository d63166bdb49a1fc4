/*
 * Helpers for test input: one loads a sample base into a string, checking the read with
 * EXPECT_TRUE so the test runs on after a failure, the other rewrites text in place.
 */
#include "support/test_data.hpp"

#include <gtest/gtest.h>

#include "platform/posix_file_system.hpp"

namespace dz::test {

std::string real_base(const char* name) {
  PosixFileSystem fs;
  std::string bytes;
  const std::string path = std::string(DZ_SOURCE_DIR) + "/tests/data/real_bases/" + name;
  EXPECT_TRUE(fs.read_file(path, &bytes)) << path;
  return bytes;
}

std::string replaced_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // Stepping over the inserted text keeps it from being searched again, so replacing "a" by "aa"
    // ends.
    at += to.size();
  }
  return text;
}

}  // namespace dz::test
