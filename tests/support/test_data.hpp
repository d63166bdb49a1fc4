// Small helpers over the bytes the tests work on: the bad bases the real
// tosser wrote (tests/data/real_bases/) and text with every occurrence of a
// string replaced.
#pragma once

#include <string>
#include <string_view>

namespace dz::test {

// The bytes of tests/data/real_bases/<name>; a failure of the test when the
// file cannot be read.
std::string real_base(const char* name);

// text with every from replaced by to, left to right.
std::string replaced_all(std::string text, std::string_view from, std::string_view to);

}  // namespace dz::test
