// A rewrite that fails (full disk, I/O error) heals like one that is killed:
// the record of the update or removal stays until every step is done or was
// passed over on purpose, and the next run completes it. One fault at every
// call of every file-system step of each job, then a clean run: the three
// files agree every time.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "area_files/removal_record.hpp"
#include "area_files/update_journal.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::FsStep;
using test::StationFixture;

constexpr FsStep kAllSteps[] = {
    FsStep::kCreateTemp, FsStep::kWrite,     FsStep::kSync,   FsStep::kClose,    FsStep::kCopyMode,
    FsStep::kRename,     FsStep::kSyncDir,   FsStep::kRemove, FsStep::kReadFile, FsStep::kListDir,
    FsStep::kOpenReader, FsStep::kCreateNew, FsStep::kAccess,
};

struct AreaFiles {
  std::string squish, msged, mail;
  bool operator==(const AreaFiles&) const = default;
};

void PrintTo(const AreaFiles& f, std::ostream* os) {
  *os << "Squish.Cfg:\n" << f.squish << "Msged.Cfg:\n" << f.msged << "MAIL.BAT:\n" << f.mail;
}

AreaFiles area_files(const StationFixture& st) {
  return {st.read("Squish.Cfg"), st.read("Msged.Cfg"), st.read("MAIL.BAT")};
}

struct Job {
  const char* name;
  std::vector<std::string> args;
  std::string keys;
  // The run after the faulty one: the same job again for the updates (an
  // update that never began is then made), a run that only completes the
  // record for the removal (area 1 would be another area by then).
  std::vector<std::string> heal_args;
  std::string heal_keys;
  bool removal;
};

void prepare(StationFixture& st, const Job& job) {
  if (!job.removal) st.bad_base({"UNIX", "FIDONEWS.TEST"});
}

void sweep(const Job& job) {
  StationFixture untouched;
  const AreaFiles old_files = area_files(untouched);
  StationFixture clean;
  prepare(clean, job);
  clean.run(job.keys, job.args);
  const AreaFiles new_files = area_files(clean);
  ASSERT_NE(new_files, old_files) << job.name;

  int cases = 0;
  for (FsStep step : kAllSteps) {
    for (int nth = 1; nth <= clean.fs.calls(step); ++nth) {
      SCOPED_TRACE(std::string(job.name) + ": " + std::string(test::step_name(step)) + " " +
                   std::to_string(nth));
      ++cases;
      StationFixture f;
      prepare(f, job);
      f.fs.fail_at(step, nth, EIO);
      f.run(job.keys, job.args);
      const AreaFiles after_fault = area_files(f);
      const char* record = job.removal ? kRemovalRecordName : kJournalName;
      if (after_fault != old_files && after_fault != new_files) {
        // Left disagreeing: the record stays, and the screen says so.
        EXPECT_TRUE(f.exists(record)) << f.transcript();
        EXPECT_NE(f.transcript().find(std::string(record) + " is kept: the next run completes"),
                  std::string::npos)
            << f.transcript();
      }
      f.fs.disarm();
      f.run(job.heal_keys, job.heal_args);
      const AreaFiles healed = area_files(f);
      if (job.removal) {
        EXPECT_TRUE(healed == new_files || healed == old_files) << f.transcript();
      } else {
        EXPECT_EQ(healed, new_files) << f.transcript();
      }
      EXPECT_FALSE(f.exists(record)) << f.transcript();
    }
  }
  EXPECT_GT(cases, 50) << job.name;
}

TEST(FailedStepHealing, OrphanScan) {
  sweep({"orphan scan", {}, "yn", {}, "yn", false});
}

TEST(FailedStepHealing, ManualEntry) {
  sweep({"-a", {"-a"}, "UNIX\rFIDONEWS.TEST\r\ry ", {"-a"}, "UNIX\rFIDONEWS.TEST\r\ry ", false});
}

TEST(FailedStepHealing, Removal) {
  sweep({"-x", {"-x"}, "1\r3\r\rny ", {}, "n", true});
}

// A station directory that cannot be listed hides a file spelt otherwise than
// the program looks for it first (MSGED.CFG for msged.cfg): such a file could
// not be looked for, which is not an absent file. The step fails and the
// record stays, so the next run, which can list the directory, brings the
// file in line; had the file been taken for absent, the record would go and
// the file never follow.
TEST(FailedStepHealing, AFileThatCouldNotBeLookedForIsNotAbsent) {
  const auto spelt_on_disk = [](const StationFixture& st) {
    for (const auto& [name, on_disk] : {std::pair{"Squish.Cfg", "squish.cfg"},
                                        {"Msged.Cfg", "MSGED.CFG"},
                                        {"MAIL.BAT", "mail.bat"}}) {
      ASSERT_EQ(std::rename((st.dir() + "/" + name).c_str(), (st.dir() + "/" + on_disk).c_str()),
                0);
    }
  };
  const auto files = [](const StationFixture& st) {
    return AreaFiles{st.read("squish.cfg"), st.read("MSGED.CFG"), st.read("mail.bat")};
  };
  const Job jobs[] = {
      {"orphan scan", {}, "yn", {}, "yn", false},
      {"-a", {"-a"}, "UNIX\rFIDONEWS.TEST\r\ry ", {"-a"}, "", false},
      {"-x", {"-x"}, "1\r3\r\rny ", {}, "n", true},
  };
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.name);
    StationFixture untouched;
    spelt_on_disk(untouched);
    StationFixture clean;
    spelt_on_disk(clean);
    prepare(clean, job);
    clean.run(job.keys, job.args);
    const AreaFiles done = files(clean);
    ASSERT_NE(done.msged, files(untouched).msged) << clean.transcript();

    StationFixture st;
    spelt_on_disk(st);
    prepare(st, job);
    st.fs.fail_on(FsStep::kListDir, st.dir(), EACCES);
    st.run(job.keys, job.args);
    const char* record = job.removal ? kRemovalRecordName : kJournalName;
    EXPECT_NE(st.transcript().find("Msged.Cfg is unchanged: cannot list_dir " + st.dir() +
                                   ": Permission denied"),
              std::string::npos)
        << st.transcript();
    EXPECT_EQ(st.read("MSGED.CFG"), files(untouched).msged);
    EXPECT_TRUE(st.exists(record)) << st.transcript();
    st.fs.disarm();
    st.run(job.heal_keys, job.heal_args);
    EXPECT_EQ(files(st), done) << st.transcript();
    EXPECT_FALSE(st.exists(record)) << st.transcript();
  }
}

}  // namespace
}  // namespace dz
