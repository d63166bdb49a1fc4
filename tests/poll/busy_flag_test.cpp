#include "poll/busy_flag.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "platform/posix_file_system.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_host.hpp"
#include "support/faulty_file_system.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

class BusyFlagTest : public ::testing::Test {
 protected:
  // The flags' ages are measured against the files' real times.
  BusyFlagTest() { clock.start = std::time(nullptr); }
  BusyFlag take() {
    return BusyFlag(fs, files, clock, host, {dir.file("00f60322.bsy"), dir.file("00f60322.csy")},
                    events());
  }
  BusyFlagEvents events() {
    BusyFlagEvents ev;
    ev.on_wait = [this] { ++waits; };
    ev.on_stale = [this](const std::string& why) { stale.push_back(why); };
    return ev;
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

TEST(StaleFlag, TheReasonIsAProcessGoneABootSinceOrAnOldEmptyFlag) {
  const auto running = [](int pid) { return pid == 100; };
  struct Case {
    const char* content;
    std::time_t age;
    bool before_boot;
    EmptyFlag empty;
    const char* reason;
  } cases[] = {
      {"100\n", 99999, false, EmptyFlag::kExpires, ""},  // its process runs
      {"100\n", 10, true, EmptyFlag::kExpires, "it was written before this machine started"},
      {"mailer", 10, true, EmptyFlag::kStays, "it was written before this machine started"},
      {"20021\n", 10, false, EmptyFlag::kExpires, "its process 20021 is not running"},
      {"  20021 \r\n", 10, false, EmptyFlag::kStays, "its process 20021 is not running"},
      {"", 3600, false, EmptyFlag::kExpires, ""},
      {"", 3601, false, EmptyFlag::kExpires, "it is empty and more than an hour old"},
      {" \r\n", 7200, false, EmptyFlag::kExpires, "it is empty and more than an hour old"},
      {"", 99999, false, EmptyFlag::kStays, ""},          // a mailer's call may be long
      {"mailer", 99999, false, EmptyFlag::kExpires, ""},  // no process id: left to its owner
      {"20021 binkd", 99999, false, EmptyFlag::kExpires, ""},
      {"0\n", 99999, false, EmptyFlag::kExpires, ""},
      {"99999999999\n", 10, false, EmptyFlag::kExpires, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stale_flag_reason(c.content, c.age, c.before_boot, c.empty, running), c.reason)
        << c.content;
  }
}

TEST_F(BusyFlagTest, AStaleFlagIsRemovedWithANoteAndTheNodeTaken) {
  struct Case {
    const char* content;
    std::time_t age;
    bool stale;
  } cases[] = {
      {"1234\n", 5, true},     {"4242\n", 5, false},  // a run that is still going
      {"1234\n", -7200, true},  // written before this machine started (an hour ago)
      {"", 7200, true},        {"", 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    dir.write("00f60322.bsy", c.content);
    clock.start = std::time(nullptr) + std::max<std::time_t>(c.age, 0);
    host.booted = c.age < 0 ? std::optional<std::time_t>(std::time(nullptr) - c.age) : std::nullopt;
    if (c.age < 0) host.running.insert(1234);
    stale.clear();
    {
      BusyFlag flag = take();
      EXPECT_EQ(flag.state(), c.stale ? BusyFlag::kHeld : BusyFlag::kBusy);
      EXPECT_EQ(stale.size(), c.stale ? 1u : 0u);
      EXPECT_EQ(dir.read("00f60322.bsy"), c.stale ? "4242\n" : c.content);
    }
    if (dir.exists("00f60322.bsy")) fs.remove(dir.file("00f60322.bsy"));
    host.running.erase(1234);
  }
}

// A .csy left by a mailer that is gone (its process, or a boot since) is
// said and passed over, and never removed; a live one holds the node.
TEST_F(BusyFlagTest, ADeadMailersCallFlagIsPassedOver) {
  host.running.insert(77);
  const struct {
    const char* content;
    bool booted_since;
    const char* passed_over;  // why; empty: the node stays busy
  } cases[] = {
      {"1234\n", false, "its process 1234 is not running"},
      {"77\n", true, "it was written before this machine started"},
      {"77\n", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    dir.write("00f60322.csy", c.content);
    host.booted =
        c.booted_since ? std::optional<std::time_t>(std::time(nullptr) + 10) : std::nullopt;
    std::vector<std::string> said;
    BusyFlagEvents ev = events();
    ev.on_dead_call = [&](const std::string& why) { said.push_back(why); };
    {
      BusyFlag flag(fs, files, clock, host, {dir.file("00f60322.bsy"), dir.file("00f60322.csy")},
                    ev);
      EXPECT_EQ(flag.state(), *c.passed_over ? BusyFlag::kHeld : BusyFlag::kBusy);
      EXPECT_EQ(said, *c.passed_over ? std::vector<std::string>{c.passed_over}
                                     : std::vector<std::string>{});
    }
    EXPECT_EQ(dir.read("00f60322.csy"), c.content);
    EXPECT_FALSE(dir.exists("00f60322.bsy"));
  }
}

class GuardedBusyFlagTest : public BusyFlagTest {
 protected:
  BusyFlag take_through(test::FaultyFileSystem& faulty, const BusyFlagEvents& ev) {
    return BusyFlag(faulty, faulty_files, clock, host,
                    {dir.file("00f60322.bsy"), dir.file("00f60322.csy")}, ev);
  }
  test::FaultyFileSystem faulty{fs};
  FileSystemFlagFiles faulty_files{faulty};
};

// Where the outbound directory cannot be locked no flag is judged stale or
// removed, and that is said once.
TEST_F(GuardedBusyFlagTest, AStaleFlagStaysWhereTheOutboundCannotBeLocked) {
  dir.write("00f60322.bsy", "1234\n");
  faulty.refuse_lock = "cannot lock it";
  std::vector<std::string> said;
  BusyFlagEvents ev = events();
  ev.on_unlocked = [&](const std::string& why) { said.push_back(why); };
  {
    BusyFlag flag = take_through(faulty, ev);
    EXPECT_EQ(flag.state(), BusyFlag::kBusy);
  }
  EXPECT_EQ(said, std::vector<std::string>{"cannot lock it"});
  EXPECT_TRUE(stale.empty());
  EXPECT_EQ(dir.read("00f60322.bsy"), "1234\n");
  EXPECT_EQ(faulty.calls(test::FsStep::kRemove), 0);
}

// A stale flag is judged and removed only under the outbound directory's
// lock: while another run holds it the flag stays and the node is busy, and
// the removal happens with the lock still held.
TEST_F(GuardedBusyFlagTest, AStaleFlagIsRemovedOnlyUnderTheOutboundsLock) {
  dir.write("00f60322.bsy", "1234\n");
  {
    std::unique_ptr<DirLock> other;
    std::string error;
    ASSERT_EQ(fs.lock_dir(dir.path(), &other, &error), LockResult::kLocked) << error;
    BusyFlag flag = take_through(faulty, events());
    EXPECT_EQ(flag.state(), BusyFlag::kBusy);
    EXPECT_TRUE(stale.empty());
    EXPECT_EQ(dir.read("00f60322.bsy"), "1234\n");
    EXPECT_EQ(faulty.calls(test::FsStep::kRemove), 0);
  }
  std::vector<LockResult> while_removed;
  faulty.on_call = [&](test::FsStep step, const std::string&) {
    if (step != test::FsStep::kRemove) return;
    std::unique_ptr<DirLock> again;
    std::string error;
    while_removed.push_back(fs.lock_dir(dir.path(), &again, &error));
  };
  BusyFlag flag = take_through(faulty, events());
  EXPECT_EQ(flag.state(), BusyFlag::kHeld) << flag.error();
  EXPECT_EQ(while_removed, std::vector<LockResult>{LockResult::kHeld});
  EXPECT_EQ(stale.size(), 1u);
}

// Another run removes the stale flag first: no failure, the node is taken.
TEST_F(GuardedBusyFlagTest, AStaleFlagGoneMeanwhileIsNoFailure) {
  dir.write("00f60322.bsy", "1234\n");
  faulty.on_call = [&](test::FsStep step, const std::string& path) {
    if (step == test::FsStep::kRemove && dir.exists("00f60322.bsy") &&
        dir.read("00f60322.bsy") == "1234\n") {
      ::unlink(path.c_str());
    }
  };
  BusyFlag flag = take_through(faulty, events());
  EXPECT_EQ(flag.state(), BusyFlag::kHeld) << flag.error();
  EXPECT_EQ(dir.read("00f60322.bsy"), "4242\n");
}

// A stale flag removed whose removal cannot be synced is said removed, and
// the take fails with the reason: it could come back after a power cut.
TEST_F(GuardedBusyFlagTest, AStaleFlagRemovedButNotSyncedFailsTheTake) {
  dir.write("00f60322.bsy", "1234\n");
  faulty.fail_at(test::FsStep::kSyncDir, 1);
  BusyFlag flag = take_through(faulty, events());
  EXPECT_EQ(flag.state(), BusyFlag::kFailed);
  EXPECT_NE(flag.error().find(dir.path()), std::string::npos) << flag.error();
  EXPECT_EQ(stale.size(), 1u);
  EXPECT_FALSE(dir.exists("00f60322.bsy"));
}

// The flag's removal reaches the disk: the directory is synced after it.
TEST_F(GuardedBusyFlagTest, ItsRemovalIsSynced) {
  {
    BusyFlag flag = take_through(faulty, events());
    ASSERT_EQ(flag.state(), BusyFlag::kHeld);
    EXPECT_TRUE(flag.release());
  }
  const std::vector<std::string> expected{"create_new " + dir.file("00f60322.bsy"),
                                          "remove " + dir.file("00f60322.bsy"),
                                          "sync_dir " + dir.path()};
  EXPECT_EQ(faulty.log(), expected);
}

}  // namespace
}  // namespace dz
