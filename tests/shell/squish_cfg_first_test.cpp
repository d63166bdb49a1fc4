// Squish.Cfg first, or nothing: removal and the completion of a record leave
// Msged.Cfg and MAIL.BAT alone while Squish.Cfg stays as it was, and a file
// that will be passed over on purpose is named before the first change.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>

#include "area_files/removal_record.hpp"
#include "area_files/update_journal.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::StationFixture;

// It is both the line planted by the completion test and the line expected after a run that adds
// UNIX, so its spacing, limit and CR LF must match byte for byte what the program writes.
const char* const kUnixLine =
    "EchoArea  UNIX         C:\\MAIL\\Msg\\UNIX      -$m200    2:250/0\r\n";
const char* const kFidonewsPath = "C:\\MAIL\\Msg\\FIDONEWS";

// Mode 0444 takes the write bit from everyone. ASSERT_EQ returns only from this helper, so a
// failed chmod marks the test as failed but does not stop its caller.
void protect(const StationFixture& st, const char* name) {
  ASSERT_EQ(::chmod((st.dir() + "/" + name).c_str(), 0444), 0);
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The base file is created first so that there is something to lose: the first y agrees to delete
// message bases, and the refusal over Squish.Cfg has to override that answer as well.
TEST(SquishCfgFirst, RemovalWithAProtectedSquishCfgChangesNothing) {
  StationFixture st;
  st.write("Msg/FIDONEWS.SQD", "messages");
  const std::string msged = st.read("Msged.Cfg"), mail = st.read("MAIL.BAT");
  protect(st, "Squish.Cfg");
  EXPECT_EQ(st.run("1\r\ryy ", {"-x"}), 0);  // with the message bases
  EXPECT_TRUE(has(st.transcript(),
                  "Nothing was removed: Squish.Cfg is left as it is (it is write-protected), and "
                  "Msged.Cfg, Mail.Bat and the message bases follow it."))
      << st.transcript();
  EXPECT_EQ(st.read("Msged.Cfg"), msged);
  EXPECT_EQ(st.read("MAIL.BAT"), mail);
  EXPECT_TRUE(st.exists("Msg/FIDONEWS.SQD"));
  // With no record left behind, a later run finds no half-done removal to complete.
  EXPECT_FALSE(st.exists(kRemovalRecordName));
}

// A record whose Squish.Cfg cannot be changed now: the other two follow
// Squish.Cfg as it stands. Done there already, they are completed; still to
// do there, they are left alone and the record (passed over on purpose) goes.
TEST(SquishCfgFirst, CompletionFollowsSquishCfgAsItStands) {
  // squish_done means that Squish.Cfg already shows the end state of the recorded job: the area
  // present for an update, absent for a removal. The four rows cover each pairing.
  struct Case {
    const char* what;
    bool removal;
    bool squish_done;
  } cases[] = {
      {"update, Squish.Cfg without the area", false, false},
      {"update, Squish.Cfg holding the area", false, true},
      {"removal, Squish.Cfg still naming the area", true, false},
      {"removal, Squish.Cfg without the area", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StationFixture st;
    const std::string msged = st.read("Msged.Cfg"), mail = st.read("MAIL.BAT");
    std::string squish = st.read("Squish.Cfg");
    if (c.removal) {
      st.write(kRemovalRecordName, removal_record_text({kFidonewsPath}));
      if (c.squish_done) {
        // Cuts from the start of the FIDONEWS line to the start of the NET_DEV line, so the
        // fixture must hold both, in that order. In the reverse order the unsigned difference
        // would wrap and erase the rest of the file.
        squish.erase(squish.find("EchoArea  FIDONEWS"),
                     squish.find("EchoArea  NET_DEV") - squish.find("EchoArea  FIDONEWS"));
      }
    } else {
      st.write(kJournalName, journal_text(UpdatePlan{{{"UNIX"}, "UNIX"}}));
      // kUnixLine brings its own CR LF, so the ZUT_SUPPORT line behind it stays whole.
      if (c.squish_done) squish.insert(squish.find("EchoArea  ZUT_SUPPORT"), kUnixLine);
    }
    // The text must be written before the file is protected, and it is the same text that the runs
    // must leave in place.
    st.write("Squish.Cfg", squish);
    protect(st, "Squish.Cfg");
    EXPECT_EQ(st.run("", {"-l"}), 0);  // the listing completes nothing
    EXPECT_EQ(st.run("\r", {"-s"}), 0);
    const std::string& t = st.transcript();
    EXPECT_EQ(st.read("Squish.Cfg"), squish);
    // Comparing two booleans checks both directions: the file must change when Squish.Cfg is done,
    // and must not change when it is not.
    EXPECT_EQ(st.read("Msged.Cfg") != msged, c.squish_done) << t;
    EXPECT_EQ(st.read("MAIL.BAT") != mail, c.squish_done) << t;
    EXPECT_EQ(has(t, "Msged.Cfg and Mail.Bat are left as they are, to agree with Squish.Cfg."),
              !c.squish_done)
        << t;
    // The record goes in all four cases, also where nothing could be completed; otherwise each
    // later run would meet it again.
    EXPECT_FALSE(st.exists(c.removal ? kRemovalRecordName : kJournalName)) << t;
  }
}

// Missing, write-protected, CR-only, MAIL.BAT without its labels: passed over
// with the reason, said before Squish.Cfg is changed; the record goes once
// the other steps are done.
TEST(SquishCfgFirst, FilesPassedOverOnPurposeAreNamedBeforeTheFirstChange) {
  // arrange spoils one file of a fresh station. untouched names the file whose bytes must survive,
  // and is null for the missing file, which has none to compare.
  struct Case {
    const char* what;
    std::function<void(StationFixture&)> arrange;
    const char* notice;
    const char* untouched;
  } cases[] = {
      {"Msged.Cfg missing",
       [](StationFixture& f) { std::remove((f.dir() + "/Msged.Cfg").c_str()); },
       "Msged.Cfg will be left as it is: it is missing.", nullptr},
      {"Msged.Cfg protected", [](StationFixture& f) { protect(f, "Msged.Cfg"); },
       "Msged.Cfg will be left as it is: it is write-protected.", "Msged.Cfg"},
      {"Msged.Cfg CR-only",
       [](StationFixture& f) { f.write("Msged.Cfg", "Squish E \"A Echo\" C:\\MAIL\\Msg\\A A\r"); },
       "Msged.Cfg will be left as it is: its lines end in CR alone", "Msged.Cfg"},
      {"MAIL.BAT protected", [](StationFixture& f) { protect(f, "MAIL.BAT"); },
       "Mail.Bat will be left as it is: it is write-protected.", "MAIL.BAT"},
      {"MAIL.BAT without :sqp", [](StationFixture& f) { f.write("MAIL.BAT", "@echo off\r\n"); },
       "Mail.Bat will be left as it is: it has no :sqp line.", "MAIL.BAT"},
      {"MAIL.BAT without :dos",
       [](StationFixture& f) { f.write("MAIL.BAT", "@echo off\r\n:sqp\r\n"); },
       "Mail.Bat will be left as it is: it has a :sqp line but no :dos line below it.", "MAIL.BAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StationFixture st;
    st.bad_base({"UNIX"});
    c.arrange(st);
    const std::string before = c.untouched ? st.read(c.untouched) : std::string();
    // The y accepts the new area and the n declines the second question, so the exit code is 0
    // although Squish.Cfg has changed.
    EXPECT_EQ(st.run("yn"), 0);
    const std::string& t = st.transcript();
    const std::size_t notice = t.find(c.notice);
    ASSERT_NE(notice, std::string::npos) << t;
    // The transcript grows in the order of output, so a smaller offset means that the notice was
    // shown before the update began.
    EXPECT_LT(notice, t.find("Adding Orphan areas to your Squish.Cfg")) << t;
    // The file passed over does not hold back the main step: Squish.Cfg gains the area in every
    // case.
    EXPECT_TRUE(has(st.read("Squish.Cfg"), kUnixLine));
    if (c.untouched) {
      EXPECT_EQ(st.read(c.untouched), before);
    }
    EXPECT_FALSE(st.exists(kJournalName)) << t;
  }
}

TEST(SquishCfgFirst, RemovalNamesAProtectedMailBatBeforeTheFirstChange) {
  StationFixture st;
  const std::string mail = st.read("MAIL.BAT");
  protect(st, "MAIL.BAT");
  // Here n stands where the first removal test answers y, so the message bases are kept.
  EXPECT_EQ(st.run("1\r\rny ", {"-x"}), 0);
  const std::string& t = st.transcript();
  const std::size_t notice = t.find("Mail.Bat will be left as it is: it is write-protected.");
  ASSERT_NE(notice, std::string::npos) << t;
  EXPECT_LT(notice, t.find("Accessing Squish.Cfg"));
  // The blank after the path limits the search to that whole path; a longer name that begins with
  // FIDONEWS would not match.
  EXPECT_FALSE(has(st.read("Squish.Cfg"), "C:\\MAIL\\Msg\\FIDONEWS "));
  EXPECT_FALSE(has(st.read("Msged.Cfg"), "C:\\MAIL\\Msg\\FIDONEWS "));
  EXPECT_EQ(st.read("MAIL.BAT"), mail);
  EXPECT_FALSE(st.exists(kRemovalRecordName));
}

}  // namespace
}  // namespace dz
