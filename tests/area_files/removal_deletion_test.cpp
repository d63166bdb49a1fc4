/*
 * Runs BaseFileDeleter on the files of a fixture station and compares both what it reports and
 * what is left in the folder. The table test gives each case a new station, lets set_up place
 * files, links or injected failures, and then deletes one area. The second test sends several
 * areas through a single deleter and counts the directory listings.
 */
#include "area_files/removal_deletion.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::FsStep;
using test::StationFixture;

// One expected report. The name is the area path as the caller spelled it plus an upper-case
// extension, whatever the spelling on the disk; a refusal, or a folder that cannot be listed,
// carries the path alone.
struct Expected {
  BaseFileDeletion::Kind kind;
  std::string name;
  std::string reason_part;  // found in the reason of a failure
};

// Results are compared by position, so the order SQB, SQD, SQI, SQL, SQO is part of what the cases
// require.
TEST(DeleteBaseFiles, WhatGoesAndWhatStays) {
  using K = BaseFileDeletion::Kind;
  const std::string fido = "C:\\MAIL\\Msg\\FIDO";
  const struct Case {
    const char* what;
    std::function<void(StationFixture&)> set_up;
    std::string path;
    std::vector<Expected> results;
    std::vector<std::string> left;  // in C:\MAIL\Msg afterwards
  } cases[] = {
      {"every extension in any case, and only those",
       [](StationFixture& f) {
         for (const char* n : {"FIDO.SQB", "fido.sqd", "Fido.Sqi", "FIDO.sql", "FIDO.SqO",
                               "FIDO2.SQD", "FIDO.TXT", "FIDO.SQD.OLD", "XFIDO.SQD"}) {
           f.write(std::string("Msg/") + n, "x");
         }
       },
       fido,
       {{K::kDeleted, fido + ".SQB", ""},
        {K::kDeleted, fido + ".SQD", ""},
        {K::kDeleted, fido + ".SQI", ""},
        {K::kDeleted, fido + ".SQL", ""},
        {K::kDeleted, fido + ".SQO", ""}},
       {"FIDO.SQD.OLD", "FIDO.TXT", "FIDO2.SQD", "XFIDO.SQD"}},
      {"two spellings of one name are both the area's",
       [](StationFixture& f) {
         // These are two files on a case-sensitive host, and both are reported under the same
         // name, so a result list may hold duplicates.
         f.write("Msg/FIDO.SQD", "x");
         f.write("Msg/fido.sqd", "y");
       },
       fido,
       {{K::kDeleted, fido + ".SQD", ""}, {K::kDeleted, fido + ".SQD", ""}},
       {}},
      {"the path in other case than the disk; the name as the path spells it",
       [](StationFixture& f) { f.write("Msg/FIDO.SQD", "x"); },
       "c:\\mail\\MSG\\fido",
       {{K::kDeleted, "c:\\mail\\MSG\\fido.SQD", ""}},
       {}},
      {"missing files and a missing directory say nothing",
       [](StationFixture& f) { f.write("Msg/FIDO.SQD", "x"); },
       "C:\\MAIL\\Nowhere\\FIDO",
       {},
       {"FIDO.SQD"}},
      {"write-protected files stay in silence, also for root",
       [](StationFixture& f) {
         f.write("Msg/FIDO.SQD", "x");
         f.write("Msg/FIDO.SQI", "x");
         // Root may write to a file of mode 0444, so being able to write does not show that a file
         // is unprotected.
         ASSERT_EQ(::chmod((f.dir() + "/Msg/FIDO.SQD").c_str(), 0444), 0);
       },
       fido,
       {{K::kDeleted, fido + ".SQI", ""}},
       {"FIDO.SQD"}},
      {"symbolic links go as links, their targets stay whatever their protection",
       [](StationFixture& f) {
         f.write("Msg/keep.sqd", "kept");
         // The read-only target shows that a link is not judged by the mode of what it points to;
         // the second link points to nothing and must go all the same.
         ASSERT_EQ(::chmod((f.dir() + "/Msg/keep.sqd").c_str(), 0444), 0);
         ASSERT_EQ(::symlink("keep.sqd", (f.dir() + "/Msg/FIDO.SQD").c_str()), 0);
         ASSERT_EQ(::symlink("nowhere", (f.dir() + "/Msg/FIDO.SQI").c_str()), 0);
       },
       fido,
       {{K::kDeleted, fido + ".SQD", ""}, {K::kDeleted, fido + ".SQI", ""}},
       {"keep.sqd"}},
      {"the PERSONAL area is refused whole",
       [](StationFixture& f) { f.write("Msg/PERSONAL.SQD", "x"); },
       "C:\\MAIL\\Msg\\Personal",
       {{K::kRefused, "C:\\MAIL\\Msg\\Personal", ""}},
       {"PERSONAL.SQD"}},
      {"a directory in a file's place is reported, the rest goes",
       [](StationFixture& f) {
         ASSERT_EQ(::mkdir((f.dir() + "/Msg/FIDO.SQD").c_str(), 0755), 0);
         f.write("Msg/FIDO.SQI", "x");
       },
       fido,
       {{K::kFailed, fido + ".SQD", "/Msg/FIDO.SQD is a directory"},
        {K::kDeleted, fido + ".SQI", ""}},
       {"FIDO.SQD"}},
      {"a failed removal is reported and the file is not called deleted",
       [](StationFixture& f) {
         f.write("Msg/FIDO.SQB", "x");
         f.write("Msg/FIDO.SQD", "x");
         // SQB comes first in the order of extensions, so removal 1 is FIDO.SQB, and the removal
         // of FIDO.SQD after it succeeds.
         f.fs.fail_at(FsStep::kRemove, 1, EIO);
       },
       fido,
       {{K::kFailed, fido + ".SQB", "Msg/FIDO.SQB: Input/output error"},
        {K::kDeleted, fido + ".SQD", ""}},
       {"FIDO.SQB"}},
      {"a check of its protection that fails is a failed deletion, not a protection",
       [](StationFixture& f) {
         f.write("Msg/FIDO.SQB", "x");
         f.write("Msg/FIDO.SQD", "x");
         f.write("Msg/FIDO.SQI", "x");
         f.fs.fail_at(FsStep::kAccess, 1, EIO);  // the read-write check of FIDO.SQB
         // Call 1 fails and ends the checks of FIDO.SQB. FIDO.SQD then passes its read-write check
         // as call 2, which makes its write-protection check call 3.
         f.fs.fail_at(FsStep::kAccess, 3, EIO);  // the write-protection check of FIDO.SQD
       },
       fido,
       {{K::kFailed, fido + ".SQB", "Msg/FIDO.SQB: Input/output error"},
        {K::kFailed, fido + ".SQD", "Msg/FIDO.SQD: Input/output error"},
        {K::kDeleted, fido + ".SQI", ""}},
       {"FIDO.SQB", "FIDO.SQD"}},
      {"a directory that cannot be listed is reported once",
       [](StationFixture& f) {
         f.write("Msg/FIDO.SQD", "x");
         f.fs.fail_at(FsStep::kListDir, 1, EACCES);
       },
       fido,
       {{K::kFailed, fido, "Msg: Permission denied"}},
       {"FIDO.SQD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StationFixture st;
    c.set_up(st);
    ScriptedTerminal term;
    Console con(term, st.clock);
    const std::vector<BaseFileDeletion> got =
        BaseFileDeleter(st.context(con)).delete_base_files(c.path);
    // An ASSERT, because the loop indexes c.results by the positions of got.
    ASSERT_EQ(got.size(), c.results.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, c.results[i].kind) << i;
      EXPECT_EQ(got[i].name, c.results[i].name) << i;
      // Only failures have their reason compared, and only in part, so the table need not spell
      // out the station's host folder.
      if (c.results[i].kind == K::kFailed) {
        EXPECT_NE(got[i].reason.find(c.results[i].reason_part), std::string::npos) << got[i].reason;
      }
    }
    std::vector<std::string> left;
    ASSERT_TRUE(st.real.list_dir(st.dir() + "/Msg", &left));
    // A listing comes in no fixed order, so the left lists in the table must be written in byte
    // order: "FIDO.TXT" stands before "FIDO2.SQD" because '.' sorts before '2'.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left);
  }
}

// Many areas of one directory: it is listed once, every area finds its own
// files in that listing, and an area chosen twice finds nothing the second
// time.
TEST(DeleteBaseFiles, OneListingServesEveryAreaOfADirectory) {
  StationFixture st;
  for (const char* n : {"A.SQD", "a.sqi", "B.SQD", "C.SQB"}) st.write(std::string("Msg/") + n, "x");
  ScriptedTerminal term;
  Console con(term, st.clock);
  const RunContext ctx = st.context(con);
  BaseFileDeleter deleter(ctx);
  // Taken as a starting point, so that listings made while setting up do not count.
  const int before = st.fs.calls(FsStep::kListDir);
  std::vector<std::string> deleted;
  // The third path spells the folder MSG and must still share the listing made for Msg. The fourth
  // repeats the first and must add nothing, neither a deletion nor a failure for files already
  // gone.
  for (const char* area :
       {"C:\\MAIL\\Msg\\A", "C:\\MAIL\\Msg\\B", "C:\\MAIL\\MSG\\c", "C:\\MAIL\\Msg\\A"}) {
    for (const BaseFileDeletion& d : deleter.delete_base_files(area)) {
      EXPECT_EQ(d.kind, BaseFileDeletion::kDeleted) << d.name << ": " << d.reason;
      deleted.push_back(d.name);
    }
  }
  EXPECT_EQ(st.fs.calls(FsStep::kListDir) - before, 1);
  EXPECT_EQ(deleted, (std::vector<std::string>{"C:\\MAIL\\Msg\\A.SQD", "C:\\MAIL\\Msg\\A.SQI",
                                               "C:\\MAIL\\Msg\\B.SQD", "C:\\MAIL\\MSG\\c.SQB"}));
  std::vector<std::string> left;
  ASSERT_TRUE(st.real.list_dir(st.dir() + "/Msg", &left));
  EXPECT_EQ(left, std::vector<std::string>{});
}

}  // namespace
}  // namespace dz
