/*
 * Checks that a stop requested inside a critical section is held back until the outermost section
 * closes, and that the exit hook then runs once. The hook counts its calls and notes whether a
 * section was still open.
 */
#include "platform/critical_section.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

int g_exits = 0;
// Starts as true, so the check for false fails if the hook never ran.
bool g_open_at_exit = true;
void count_exit() {
  ++g_exits;
  g_open_at_exit = in_critical_section();
}

class CriticalSectionTest : public testing::Test {
 protected:
  CriticalSectionTest() {
    g_exits = 0;
    set_critical_exit_hook(count_exit);
  }
  // The hook outlives the fixture, so it is taken out again for later tests.
  ~CriticalSectionTest() override { set_critical_exit_hook(nullptr); }
};

TEST_F(CriticalSectionTest, DeferredStopRunsWhenTheOutermostSectionCloses) {
  {
    const CriticalSection outer;
    {
      const CriticalSection inner;
      EXPECT_TRUE(in_critical_section());
      request_stop_after_critical();
    }
    EXPECT_TRUE(in_critical_section());
    EXPECT_EQ(g_exits, 0);
  }
  EXPECT_EQ(g_exits, 1);
  EXPECT_FALSE(g_open_at_exit);
  EXPECT_FALSE(in_critical_section());
  // The request is used up.
  { const CriticalSection again; }
  EXPECT_EQ(g_exits, 1);
}

TEST_F(CriticalSectionTest, NoStopWithoutARequest) {
  { const CriticalSection guard; }
  EXPECT_EQ(g_exits, 0);
  EXPECT_FALSE(in_critical_section());
}

}  // namespace
}  // namespace dz
