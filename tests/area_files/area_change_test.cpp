// The transaction over the three area files: the record is on the disk
// before the change touches anything, what follows Squish.Cfg follows it,
// and the record goes only once every pass is settled.
#include "area_files/area_change.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_terminal.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::FsStep;
using test::StationFixture;

// Each step run, with whether the record was there then.
using Steps = std::vector<std::string>;

// A change whose steps note what they find and end as told.
AreaChange noting_change(const StationFixture& st, ChangeKind kind, Steps& steps,
                         UpdateOutcome::Kind squish_end, bool others_settle) {
  // Each kind of change has a record file of its own, so the steps look for the one their change
  // would write: kJournalName when adding, kRemovalRecordName when removing.
  const char* record = kind == ChangeKind::kAdding ? kJournalName : kRemovalRecordName;
  // The hooks below copy this lambda, since it is a local that ends when the change is returned.
  // What it holds by reference, the fixture and the step list, belongs to the caller and must
  // outlive the change.
  auto note = [&st, &steps, record](const char* step) {
    steps.push_back(std::string(step) + (st.exists(record) ? " recorded" : " unrecorded"));
  };
  AreaChange change{.kind = kind};
  change.before_passes = [note] { note("before"); };
  // The recorder is ignored here, so with this hook a record can be on the disk only when the test
  // has set change.record before the run.
  change.squish = [note, squish_end](ChangeRecorder&) {
    note("squish");
    return UpdateOutcome{squish_end, "as the test says", {}};
  };
  change.squish_holds = [] { return false; };
  change.others = [note, others_settle] {
    note("others");
    return others_settle;
  };
  return change;
}

TEST(AreaChange, TheRecordIsWrittenFirstAndGoesOnlyOnceEveryPassIsSettled) {
  // The others run only after kChanged in these cases. kFailed and kProtected both end the run
  // after the squish step, but kFailed leaves work to complete and keeps the record, while
  // kProtected counts as settled and lets it go.
  const struct {
    const char* what;
    UpdateOutcome::Kind squish;
    bool others_settle;
    std::vector<std::string> steps;
    bool record_kept;
  } cases[] = {
      {"all settled",
       UpdateOutcome::kChanged,
       true,
       {"before recorded", "squish recorded", "others recorded"},
       false},
      {"a later pass failed",
       UpdateOutcome::kChanged,
       false,
       {"before recorded", "squish recorded", "others recorded"},
       true},
      {"Squish.Cfg failed: the others follow it",
       UpdateOutcome::kFailed,
       true,
       {"before recorded", "squish recorded"},
       true},
      {"Squish.Cfg passed over on purpose",
       UpdateOutcome::kProtected,
       true,
       {"before recorded", "squish recorded"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StationFixture st;
    ScriptedTerminal term;
    Console con(term, st.clock);
    const RunContext ctx = st.context(con);
    Steps steps;
    AreaChange change = noting_change(st, ChangeKind::kRemoving, steps, c.squish, c.others_settle);
    // Setting the text before run_change is what makes even the first step find the file and note
    // "before recorded".
    change.record = "DEZAZIV removal from Squish.Cfg, Msged.Cfg and Mail.Bat\r\nC:\\X\r\n";
    const ChangeEnd end = run_change(ctx, change);
    EXPECT_FALSE(end.unrecorded);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(st.exists(kRemovalRecordName), c.record_kept);
    EXPECT_EQ(end.settled, !c.record_kept);
    // The comparison with npos gives a bool that is checked against record_kept, so the message
    // must appear when the record stays and must be absent when it goes.
    EXPECT_EQ(term.transcript().find("DEZAZIV.RMV is kept: the next run completes the removal.") !=
                  std::string::npos,
              c.record_kept)
        << term.transcript();
  }
}

TEST(AreaChange, ARecordThatCannotBeWrittenStopsTheChangeBeforeItsFirstStep) {
  StationFixture st;
  ScriptedTerminal term;
  Console con(term, st.clock);
  const RunContext ctx = st.context(con);
  Steps steps;
  AreaChange change =
      noting_change(st, ChangeKind::kRemoving, steps, UpdateOutcome::kChanged, true);
  change.record = "DEZAZIV removal from Squish.Cfg, Msged.Cfg and Mail.Bat\r\nC:\\X\r\n";
  // The record is the first thing the change writes, so failing write 1 hits it. ENOSPC is the
  // error whose system text is looked for below.
  st.fs.fail_at(FsStep::kWrite, 1, ENOSPC);
  const ChangeEnd end = run_change(ctx, change);
  // This has to be an ASSERT, as the next line dereferences the optional.
  ASSERT_TRUE(end.unrecorded);
  EXPECT_NE(end.unrecorded->find("No space left on device"), std::string::npos) << *end.unrecorded;
  EXPECT_TRUE(steps.empty());
  EXPECT_FALSE(st.exists(kRemovalRecordName));
}

// The update records through its Squish.Cfg pass, once it has planned on
// Squish.Cfg's text: a pass that ended before recording leaves nothing to
// keep, however it ended.
TEST(AreaChange, ARecordWrittenByTheSquishCfgPassIsKeptOrRemovedAsOneGivenBefore) {
  for (const bool records : {true, false}) {
    SCOPED_TRACE(records ? "recorded by the pass" : "ended before recording");
    StationFixture st;
    ScriptedTerminal term;
    Console con(term, st.clock);
    const RunContext ctx = st.context(con);
    Steps steps;
    AreaChange change = noting_change(st, ChangeKind::kAdding, steps, UpdateOutcome::kChanged,
                                      /*others_settle=*/false);
    // This replaces the hook of noting_change, and change.record stays unset, so only the recorder
    // can create the file. Both rounds end unsettled, one by the failing others and one by
    // kFailed; whether the record stays therefore depends on its having been written at all.
    change.squish = [&](ChangeRecorder& recorder) {
      steps.push_back(std::string("squish ") + (st.exists(kJournalName) ? "recorded" : "not"));
      if (records) {
        EXPECT_TRUE(recorder.record("DEZAZIV update of Squish.Cfg, Msged.Cfg and Mail.Bat\r\n"));
        EXPECT_TRUE(recorder.recorded());
      }
      return UpdateOutcome{records ? UpdateOutcome::kChanged : UpdateOutcome::kFailed, "", {}};
    };
    run_change(ctx, change);
    EXPECT_EQ(st.exists(kJournalName), records);
    EXPECT_EQ(term.transcript().find("DEZAZIV.JNL is kept") != std::string::npos, records)
        << term.transcript();
  }
}

}  // namespace
}  // namespace dz
