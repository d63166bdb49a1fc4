/*
 * Runs base_name over a table of paths and expects the text after the last slash, or the whole
 * input where there is no slash.
 */
#include "platform/host_path.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace dz {
namespace {

TEST(HostPath, BaseNameIsWhatFollowsTheLastSlash) {
  using PathAndName = std::pair<std::string_view, std::string_view>;
  for (const auto& [path, name] : {
           PathAndName{"/srv/fido/Msg/Bad.Sqd", "Bad.Sqd"},
           PathAndName{"Msg/Bad.Sqd", "Bad.Sqd"},
           PathAndName{"Bad.Sqd", "Bad.Sqd"},  // no directory part
           PathAndName{"/Bad.Sqd", "Bad.Sqd"},
           PathAndName{"/srv/fido/", ""},  // a trailing slash is not passed over
           PathAndName{"/", ""},
           PathAndName{"", ""},
       }) {
    // The path is streamed so that a failing row names itself.
    EXPECT_EQ(base_name(path), name) << path;
  }
}

}  // namespace
}  // namespace dz
