/*
 * Checks the flag file that marks a node as taken. Constructing a BusyFlag tries to create the
 * .bsy file, waiting while another's .bsy or .csy is present, and state() then tells whether it is
 * held, busy or failed. Release or destruction removes a held flag, and a stale one is cleared on
 * the way. The files are real ones in a temporary directory, while the clock is a fake that
 * records its sleeps.
 */
#include "poll/busy_flag.hpp"

#include <gtest/gtest.h>

#include "platform/posix_file_system.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_host.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

class BusyFlagTest : public ::testing::Test {
 protected:
  // The flags' ages are measured against the files' real times.
  BusyFlagTest() { clock.start = std::time(nullptr); }
  // The flag is returned without a copy or move, so the caller's scope alone decides when it is
  // destroyed and its file removed.
  BusyFlag take() {
    return BusyFlag(fs, files, clock, host, {dir.file("00f60322.bsy"), dir.file("00f60322.csy")},
                    events());
  }
  BusyFlagEvents events() {
    return {[this] { ++waits; }, [this](const std::string& why) { stale.push_back(why); }};
  }

  test::TempDir dir;
  // Must stay declared before files, which is built from it: members are initialised in the order
  // of their declaration.
  PosixFileSystem fs;
  FileSystemFlagFiles files{fs};
  test::FakeClock clock;
  test::FakeHost host;
  int waits = 0;
  std::vector<std::string> stale;
};

TEST_F(BusyFlagTest, HeldUntilReleased) {
  {
    BusyFlag flag = take();
    ASSERT_EQ(flag.state(), BusyFlag::kHeld);
    EXPECT_EQ(dir.read("00f60322.bsy"), "4242\n");  // our process id, as the mailer writes its own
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
    // Leaves the scope without a call to release(), so the file can only go through the destructor
    // during unwinding.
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
    // The wait is announced once, however many sleeps it takes, and the sleeps add up to exactly
    // kPatienceMs. Afterwards the other's file is unchanged and no second flag lies beside it.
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
  // The flag disappears during the third sleep, so the next attempt must succeed and no fourth
  // sleep may follow.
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
  // The .csy appears only after our flag has been created, so a check made before creation can't
  // see it. BusyFlag has to look again afterwards and withdraw its own file.
  FlagCreation create_new(const std::string& path, std::string_view text) override {
    FlagCreation made = inner_.create_new(path, text);
    dir_.write("00f60322.csy", "");
    return made;
  }

 private:
  FlagFiles& inner_;
  test::TempDir& dir_;
};

TEST_F(BusyFlagTest, ACallStartedWhileTakingWins) {
  CallStartsMeanwhile racing(files, dir);
  BusyFlag flag(fs, racing, clock, host, {dir.file("00f60322.bsy"), dir.file("00f60322.csy")}, {});
  EXPECT_EQ(flag.state(), BusyFlag::kBusy);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"00f60322.csy"});
}

TEST_F(BusyFlagTest, ACreateFailureIsReported) {
  // The directory does not exist, so creation fails for another reason than a flag already being
  // there. That gives kFailed and an error naming the path, not kBusy.
  BusyFlag flag(fs, files, clock, host,
                {dir.file("no/such/00f60322.bsy"), dir.file("00f60322.csy")}, {});
  EXPECT_EQ(flag.state(), BusyFlag::kFailed);
  EXPECT_NE(flag.error().find("no/such/00f60322.bsy"), std::string::npos) << flag.error();
}

// A flag with a process id is judged by that process alone, whatever its age. A blank one goes by
// age in seconds: 3600 is still respected, 3601 is stale. 99999999999 is too large for an int and
// doesn't count as a process id.
TEST(StaleFlag, TheReasonIsAProcessGoneOrAnOldEmptyFlag) {
  const auto running = [](int pid) { return pid == 100; };
  struct Case {
    const char* content;
    std::time_t age;
    const char* reason;
  } cases[] = {
      {"100\n", 99999, ""},  // its process runs
      {"20021\n", 10, "its process 20021 is not running"},
      {"  20021 \r\n", 10, "its process 20021 is not running"},
      {"", 3600, ""},
      {"", 3601, "it is empty and more than an hour old"},
      {" \r\n", 7200, "it is empty and more than an hour old"},
      {"mailer", 99999, ""},  // no process id: left to its owner
      {"20021 binkd", 99999, ""},
      {"0\n", 99999, ""},
      {"99999999999\n", 10, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stale_flag_reason(c.content, c.age, running), c.reason) << c.content;
  }
}

TEST_F(BusyFlagTest, AStaleFlagIsRemovedWithANoteAndTheNodeTaken) {
  struct Case {
    const char* content;
    std::time_t age;
    bool stale;
  } cases[] = {
      {"1234\n", 5, true},
      {"4242\n", 5, false},  // a run that is still going
      {"", 7200, true},
      {"", 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    dir.write("00f60322.bsy", c.content);
    // The file is written now and the clock moved ahead by the age, which makes the file look that
    // old.
    clock.start = std::time(nullptr) + c.age;
    stale.clear();
    {
      BusyFlag flag = take();
      EXPECT_EQ(flag.state(), c.stale ? BusyFlag::kHeld : BusyFlag::kBusy);
      EXPECT_EQ(stale.size(), c.stale ? 1u : 0u);
      EXPECT_EQ(dir.read("00f60322.bsy"), c.stale ? "4242\n" : c.content);
    }
    // A flag that was respected is still there and would spoil the next case; a held one went with
    // its BusyFlag.
    if (dir.exists("00f60322.bsy")) fs.remove(dir.file("00f60322.bsy"));
  }
}

}  // namespace
}  // namespace dz
