#include "poll/busy_flag.hpp"

#include <gtest/gtest.h>

#include "platform/posix_file_system.hpp"
#include "support/fake_clock.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

class BusyFlagTest : public ::testing::Test {
 protected:
  BusyFlag take() {
    return BusyFlag(fs, files, clock, {dir.file("00f60322.bsy"), dir.file("00f60322.csy")},
                    [this] { ++waits; });
  }

  test::TempDir dir;
  PosixFileSystem fs;
  FileSystemFlagFiles files{fs};
  test::FakeClock clock;
  int waits = 0;
};

TEST_F(BusyFlagTest, HeldUntilReleased) {
  {
    BusyFlag flag = take();
    ASSERT_EQ(flag.state(), BusyFlag::kHeld);
    EXPECT_TRUE(dir.exists("00f60322.bsy"));
    EXPECT_TRUE(flag.release());
    EXPECT_FALSE(dir.exists("00f60322.bsy"));
  }
  EXPECT_EQ(waits, 0);
  EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(BusyFlagTest, GoneWhenTheRunEndsWhileHeld) {
  try {
    BusyFlag flag = take();
    ASSERT_EQ(flag.state(), BusyFlag::kHeld);
    throw 0;
  } catch (int) {
  }
  EXPECT_FALSE(dir.exists("00f60322.bsy"));
}

TEST_F(BusyFlagTest, AMailerFlagIsWaitedForThenLeftAlone) {
  for (const char* held : {"00f60322.bsy", "00f60322.csy"}) {
    SCOPED_TRACE(held);
    dir.write(held, "mailer");
    waits = 0;
    clock.sleeps.clear();
    {
      BusyFlag flag = take();
      EXPECT_EQ(flag.state(), BusyFlag::kBusy);
    }
    EXPECT_EQ(waits, 1);
    int waited = 0;
    for (int ms : clock.sleeps) waited += ms;
    EXPECT_EQ(waited, BusyFlag::kPatienceMs);
    EXPECT_EQ(dir.read(held), "mailer");
    EXPECT_EQ(dir.names(), std::vector<std::string>{held});
    fs.remove(dir.file(held));
  }
}

TEST_F(BusyFlagTest, TakenOnceTheMailerLetsGo) {
  dir.write("00f60322.bsy", "");
  clock.on_sleep = [&](int) {
    if (clock.sleeps.size() == 3) fs.remove(dir.file("00f60322.bsy"));
  };
  BusyFlag flag = take();
  EXPECT_EQ(flag.state(), BusyFlag::kHeld);
  EXPECT_EQ(clock.sleeps.size(), 3u);
  EXPECT_EQ(waits, 1);
}

// The mailer starts a call (its .csy) just as our flag is made: ours goes.
class CallStartsMeanwhile final : public FlagFiles {
 public:
  CallStartsMeanwhile(FlagFiles& inner, test::TempDir& dir) : inner_(inner), dir_(dir) {}
  FlagCreation create_new(const std::string& path) override {
    FlagCreation made = inner_.create_new(path);
    dir_.write("00f60322.csy", "");
    return made;
  }

 private:
  FlagFiles& inner_;
  test::TempDir& dir_;
};

TEST_F(BusyFlagTest, ACallStartedWhileTakingWins) {
  CallStartsMeanwhile racing(files, dir);
  BusyFlag flag(fs, racing, clock, {dir.file("00f60322.bsy"), dir.file("00f60322.csy")}, {});
  EXPECT_EQ(flag.state(), BusyFlag::kBusy);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"00f60322.csy"});
}

TEST_F(BusyFlagTest, ACreateFailureIsReported) {
  BusyFlag flag(fs, files, clock, {dir.file("no/such/00f60322.bsy"), dir.file("00f60322.csy")}, {});
  EXPECT_EQ(flag.state(), BusyFlag::kFailed);
  EXPECT_NE(flag.error().find("no/such/00f60322.bsy"), std::string::npos) << flag.error();
}

}  // namespace
}  // namespace dz
