#include "platform/dos_name_hash.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dz {
namespace {

// Every byte beside every other byte it could be folded to, at every place
// of the eight-byte steps and of the padded rest: the hash is the same
// exactly where the names are the same as DOS compares them.
TEST(DosNameHash, SameExactlyForNamesDosFindsTheSame) {
  const DosNameHash hash;
  for (int a = 0; a < 256; ++a) {
    for (int b : {a ^ 0x20, a ^ 0x80, a ^ 0xA0}) {
      const bool same = same_name(std::string(1, char(a)), std::string(1, char(b)));
      for (std::size_t at = 0; at < 19; ++at) {
        std::string x(19, 'q'), y(19, 'Q');
        x[at] = char(a);
        y[at] = char(b);
        for (std::size_t size : {at + 1, std::size_t{19}}) {
          const std::string_view xs(x.data(), size), ys(y.data(), size);
          ASSERT_EQ(DosNameEqual()(xs, ys), same) << a << " " << b << " " << at;
          EXPECT_EQ(hash(xs) == hash(ys), same) << a << " " << b << " at " << at << " of " << size;
        }
      }
    }
  }
}

TEST(DosNameHash, LengthCountsEvenForZeroBytes) {
  const DosNameHash hash;
  EXPECT_NE(hash(std::string_view("AB\0", 3)), hash("AB"));
  EXPECT_NE(hash(std::string_view("\0", 1)), hash(""));
}

}  // namespace
}  // namespace dz
