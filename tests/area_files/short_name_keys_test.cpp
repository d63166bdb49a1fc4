/*
 * Checks the keys that stand for short names and the set that stores them. Two names share a key
 * when they differ at most in the case of ASCII letters, a name too long or holding a NUL gets
 * none, and the set must answer exactly for the keys put in.
 */
#include "area_files/short_name_keys.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dz {
namespace {

TEST(ShortNameKey, EqualExactlyForNamesDosTakesForOne) {
  struct Case {
    std::string_view a, b;
    bool same;
  };
  const Case cases[] = {
      {"fido", "FIDO", true},
      {"Fi_do-1", "FI_DO-1", true},
      {"EXACTLY8", "exactly8", true},
      {"", "", true},
      {"FIDO", "FIDO1", false},
      {"AB", "BA", false},
      {"A", "a ", false},
      {"\xE4", "\xC4", false},
      {"{", "[", false},
      {"ABCDEFG", "ABCDEFH", false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(short_name_key(c.a) && short_name_key(c.b)) << c.a << " " << c.b;
    EXPECT_EQ(*short_name_key(c.a) == *short_name_key(c.b), c.same) << c.a << " " << c.b;
  }
}

TEST(ShortNameKey, NoKeyForNamesNoBaseNameCanEqual) {
  EXPECT_FALSE(short_name_key("NINECHARS"));
  // The explicit length keeps the trailing NUL in the view; without it the name would be plain AB.
  EXPECT_FALSE(short_name_key(std::string_view("AB\0", 3)));
}

// Enough keys to grow the table many times, among them the empty name and
// keys that differ in one byte only.
TEST(ShortNameKeys, HoldsWhatWasInsertedAndNothingElse) {
  ShortNameKeys keys;
  // The empty name's key is 0, so an empty table must not report it.
  EXPECT_FALSE(keys.contains(0));
  EXPECT_FALSE(keys.contains(*short_name_key("FIDO")));
  for (int i = 0; i < 100000; i += 2) keys.insert(*short_name_key("A" + std::to_string(i)));
  keys.insert(*short_name_key(""));
  keys.insert(*short_name_key("a0"));  // again, in another case
  for (int i = 0; i < 100000; ++i) {
    EXPECT_EQ(keys.contains(*short_name_key("a" + std::to_string(i))), i % 2 == 0) << i;
  }
  EXPECT_TRUE(keys.contains(0));
}

}  // namespace
}  // namespace dz
