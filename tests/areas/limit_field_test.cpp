#include "areas/limit_field.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(WithMessageLimit, SetsTheFieldAndNeverBreaksTheLine) {
  struct Case {
    std::string_view line;
    int limit;
    std::string_view want;
  } cases[] = {
      // A bare -$ at the line end gets a field of its own.
      {"EchoArea FIDO C:\\MAIL\\FIDO -$", 200, "EchoArea FIDO C:\\MAIL\\FIDO -$m200  "},
      {"EchoArea FIDO C:\\MAIL\\FIDO -$", 0, "EchoArea FIDO C:\\MAIL\\FIDO -$m     "},
      // The field of four behind -$M, its letter kept; the next option stays put.
      {"EchoArea X C:\\X -$M500 -p", 75, "EchoArea X C:\\X -$M75  -p"},
      {"EchoArea X C:\\X -$m200    2:250/0", 50, "EchoArea X C:\\X -$m50     2:250/0"},
      // 0 leaves the area unbounded: no number at all.
      {"EchoArea X C:\\X -$m200    2:250/0", 0, "EchoArea X C:\\X -$m       2:250/0"},
      // Four digits where one blank was left: the next option moves, not merges.
      {"EchoArea X C:\\X -$M500 -p", 1000, "EchoArea X C:\\X -$M1000 -p"},
      {"EchoArea X C:\\X -$m9999   2:250/0", 1000, "EchoArea X C:\\X -$m1000   2:250/0"},
      // An old limit of five digits leaves none of them behind.
      {"EchoArea X C:\\X -$M10000 -p", 75, "EchoArea X C:\\X -$M75    -p"},
      {"EchoArea X C:\\X -$m12345", 7, "EchoArea X C:\\X -$m7    "},
      // Fewer blanks than the field: the address behind is kept whole.
      {"EchoArea X C:\\X -$m5 2:250/0", 10, "EchoArea X C:\\X -$m10 2:250/0"},
      {"EchoArea X C:\\X -$m200", 1000, "EchoArea X C:\\X -$m1000"},
      {"EchoArea X C:\\X -$ 2:250/0", 50, "EchoArea X C:\\X -$m50   2:250/0"},
      // A tab separates by itself; a comment right behind gets its blank.
      {"EchoArea X C:\\X -$m2\t2:250/0", 1000, "EchoArea X C:\\X -$m1000\t2:250/0"},
      {"EchoArea X C:\\X -$m200;note", 1000, "EchoArea X C:\\X -$m1000 ;note"},
      // The option is found as a word, not at the line's first "$".
      {"EchoArea MY$TAG C:\\X -$m5   1:2/3", 20, "EchoArea MY$TAG C:\\X -$m20  1:2/3"},
      {"  EchoArea X C:\\X -$m5 ", 9, "  EchoArea X C:\\X -$m9 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(with_message_limit(c.line, c.limit), std::optional<std::string>(c.want))
        << c.line << " / " << c.limit;
  }
}

TEST(WithMessageLimit, NoFieldToSet) {
  for (std::string_view line : {
           "EchoArea X C:\\X 2:250/0",       // no storage option
           "EchoArea X C:\\X -$d30 -$m5",    // the storage option is another one
           "EchoArea X C:\\X -$m20x",        // not a number behind -$m
           "EchoArea X C:\\X 1:2/3 ; -$m5",  // only in the comment
           "; EchoArea X C:\\X -$m5",        // a comment line
           "Origin  Cobbler Point -$m5",     // no area line
       }) {
    EXPECT_EQ(with_message_limit(line, 10), std::nullopt) << line;
  }
}

}  // namespace
}  // namespace dz
