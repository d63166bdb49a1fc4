/*
 * Feeds literal texts to two parsers: one takes a process's cgroup v2 path from its list of
 * groups, the other works out a whole number of CPUs from a quota and a period.
 */
#include "platform/cpu_limit.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(CpuLimit, TheGroupOfAProcess) {
  EXPECT_EQ(cgroup_v2_path("0::/user.slice/session-2.scope\n"), "/user.slice/session-2.scope");
  EXPECT_EQ(cgroup_v2_path("4:memory:/a\n1:cpu:/\n0::/\n"), "/");
  EXPECT_EQ(cgroup_v2_path("4:memory:/a\n0::/b"), "/b");
  EXPECT_EQ(cgroup_v2_path("1:cpu:/x\n"), std::nullopt) << "cgroup v1 only";
  EXPECT_EQ(cgroup_v2_path(""), std::nullopt);
}

// Quota over period is rounded up: 150000 / 100000 is 1.5 and gives 2. A zero on either side or a
// missing period gives no number.
TEST(CpuLimit, TheCpusACpuMaxAllows) {
  struct Case {
    const char* text;
    std::optional<unsigned> cpus;
  } cases[] = {
      {"200000 100000\n", 2u},      {"150000 100000\n", 2u},        {"50000 100000", 1u},
      {"100000 100000\n", 1u},      {"max 100000\n", std::nullopt}, {"", std::nullopt},
      {"0 100000\n", std::nullopt}, {"100000 0\n", std::nullopt},   {"12x 100000", std::nullopt},
      {"100000", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cpus_of_cpu_max(c.text), c.cpus) << c.text;
}

}  // namespace
}  // namespace dz
