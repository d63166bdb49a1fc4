/*
 * Compares an old configuration text with three new ones through limit_changes and checks the
 * reported tag, old option and new option, in file order.
 */
#include "areas/limit_changes.hpp"

#include <gtest/gtest.h>

namespace dz {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in dz beside LimitChange;
// inside the unnamed namespace it would not be found.
void PrintTo(const LimitChange& c, std::ostream* os) {
  *os << c.tag << " " << c.old_option << " -> " << c.new_option;
}

namespace {

TEST(LimitChanges, EveryEchoAreaLineWhoseOptionDiffers) {
  const std::string old_text =
      "; areas\r\n"
      "EchoArea  FIDONEWS  C:\\Msg\\FIDONEWS  -$m200  2:250/0\r\n"
      "EchoArea  UNIX      C:\\Msg\\UNIX      -$m100  2:250/0\r\n"
      "  EchoArea  BARE    C:\\Msg\\BARE      2:250/0\r\n"
      "NetArea   NETMAIL   C:\\Msg\\NETMAIL   -$m50\r\n";
  // An absent option counts as an empty string: BARE gaining -$m9 is reported as "" to "-$m9".
  // Identical texts give an empty list.
  struct Case {
    std::string new_text;
    std::vector<LimitChange> changes;
  } cases[] = {
      {old_text, {}},
      {"; areas\r\n"
       "EchoArea  FIDONEWS  C:\\Msg\\FIDONEWS  -$m75   2:250/0\r\n"
       "EchoArea  UNIX      C:\\Msg\\UNIX      -$m100  2:250/0\r\n"
       "  EchoArea  BARE    C:\\Msg\\BARE      -$m9 2:250/0\r\n"
       "NetArea   NETMAIL   C:\\Msg\\NETMAIL   -$m50\r\n",
       {{"FIDONEWS", "-$m200", "-$m75"}, {"BARE", "", "-$m9"}}},
      // An unbounded area keeps "-$m" without a number.
      {"; areas\r\n"
       "EchoArea  FIDONEWS  C:\\Msg\\FIDONEWS  -$m200  2:250/0\r\n"
       "EchoArea  UNIX      C:\\Msg\\UNIX      -$m     2:250/0\r\n"
       "  EchoArea  BARE    C:\\Msg\\BARE      2:250/0\r\n"
       "NetArea   NETMAIL   C:\\Msg\\NETMAIL   -$m50\r\n",
       {{"UNIX", "-$m100", "-$m"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(limit_changes(old_text, c.new_text), c.changes);
}

}  // namespace
}  // namespace dz
