/*
 * Runs the orphan-message scan against a station directory of real files, feeding it scripted keys
 * and checking the exit code, the screen transcript, the three area files, their backups and the
 * change log. A typical test puts a bad-message base in place, from a list of tags or from raw
 * bytes, calls run with a key string and perhaps switches, and compares the files with a snapshot
 * taken before. Exit code 1 stands for an accepted toss; refusals, failures and ended input give
 * 0. The transcript covers the latest run, while the log grows from run to run, so the order of
 * runs within one fixture matters. Faults are armed by step, call number and errno before the run
 * they should hit.
 */
#include "intake/orphan_job.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "support/area_files_snapshot.hpp"
#include "support/station_fixture.hpp"
#include "support/test_data.hpp"

namespace dz {
namespace {

using test::real_base;

using test::AreaFilesSnapshot;
using test::FsStep;
using test::StationFixture;

const char* const kBanner = "ZUT Orphan Message Scanner <v.1.07> - FidoNet station utilities\n";

// Three messages of FIDONEWS.TEST (one in other case), two of UNIX, and a
// duplicate of the configured FIDONEWS.
const std::vector<std::string> kTags = {"FIDONEWS.TEST", "UNIX", "fidonews.test",
                                        "FIDONEWS",      "UNIX", "FIDONEWS.TEST"};

// These are the complete lines, CR LF included, that a run adds for the two new areas in kTags.
// Base names have at most eight characters, so FIDONEWS.TEST is stored as FIDOTEST, while the tag
// itself stays whole.
const char* const kNewSquishLines =
    "EchoArea  FIDONEWS.TEST  C:\\MAIL\\Msg\\FIDOTEST  -$m200    2:250/0\r\n"
    "EchoArea  UNIX         C:\\MAIL\\Msg\\UNIX      -$m200    2:250/0\r\n";
// The Msged.Cfg lines for the same two areas in the same order; the base names must agree with
// those in kNewSquishLines.
const char* const kNewMsgedLines =
    "Squish E \"FIDONEWS.TEST    Echo\"  C:\\MAIL\\Msg\\FIDOTEST    FIDONEWS.TEST\r\n"
    "Squish E \"UNIX             Echo\"  C:\\MAIL\\Msg\\UNIX        UNIX\r\n";

// Builds the expected file text: added goes directly behind the first occurrence of line. The
// caller passes line with its line end, otherwise the addition would land on the same row.
std::string inserted_after(const std::string& text, const std::string& line,
                           const std::string& added) {
  std::size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  std::string out = text;
  out.insert(at + line.size(), added);
  return out;
}

// The order of the members matters: they are initialised as declared, so the snapshot reads the
// station files after the fixture has created them and before a test changes anything.
class OrphanScan : public ::testing::Test {
 protected:
  StationFixture st;
  AreaFilesSnapshot before{st};
};

TEST_F(OrphanScan, UpdateAndTossAsTheMailBatchSeesIt) {
  // Six messages shrink to two new areas: the three spellings of FIDONEWS.TEST fold into one, the
  // second UNIX is a repeat, and FIDONEWS is already configured. The first spelling met is the one
  // written.
  st.bad_base(kTags);
  // The first y accepts the update and the second the toss, and that second answer is what makes
  // the code 1.
  EXPECT_EQ(st.run("yy"), 1);
  EXPECT_EQ(st.transcript(),
            std::string(kBanner) +
                "Accessing C:\\MAIL\\Msg\\Bad.Sqd .. scanning, please wait ..\n"
                "6 homeless messages found in BAD.SQD\n\n"
                "* NewArea 1 = FIDONEWS.TEST\n"
                "* NewArea 2 = UNIX\n"
                "* Already in Squish.Cfg: FIDONEWS\n"
                "\nUpdate your ZUT configuration system? y/n y\n"
                "default Message Base limiter = -$m200\n"
                "Adding Orphan areas to your Squish.Cfg - Squish.Cfg editing complete!\n"
                "Adding Orphan areas to your Msged.Cfg  - Msged.Cfg editing complete!\n"
                "Adding Orphan areas to your Mail.Bat   - Mail.Bat editing complete!\n"
                "* TimEd and Golded cfgs read Squish.Cfg for message area information.\n"
                "\nProceed with message TOSS? y/n y\n");

  // The new lines belong directly behind this one, so the comparison also proves that whatever
  // follows it in Squish.Cfg is kept.
  std::string last_echo = "EchoArea  ZUT_SUPPORT    C:\\MAIL\\Msg\\ZUT_SUPP  -$m50     2:250/0\r\n";
  EXPECT_EQ(st.read("Squish.Cfg"), inserted_after(before.squish, last_echo, kNewSquishLines));
  std::string last_msged =
      "Squish E \"ZUT_SUPPORT      Echo\"  C:\\MAIL\\Msg\\ZUT_SUPP    ZUT_SUPPORT\r\n";
  EXPECT_EQ(st.read("Msged.Cfg"), inserted_after(before.msged, last_msged, kNewMsgedLines));
  std::string bat = st.read("MAIL.BAT");
  // In MAIL.BAT the new SQPack lines must follow the existing ones in area order, with the echo.
  // line still closing the list. A line put after echo. would fail here.
  EXPECT_NE(bat.find("SQPack  C:\\MAIL\\Msg\\ZUT_SUPP\r\nSQPack  C:\\MAIL\\Msg\\FIDOTEST\r\n"
                     "SQPack  C:\\MAIL\\Msg\\UNIX\r\necho.\r\n"),
            std::string::npos);
  EXPECT_NE(bat.find("SQSet C:\\MAIL\\Msg\\UNIX\r\n"), std::string::npos);
  // Everything outside the block is kept: the start up to :sqp and :dos on.
  EXPECT_EQ(bat.substr(0, bat.find(":sqp")), before.mail.substr(0, before.mail.find(":sqp")));
  // From :dos to the end of the file the text must match byte for byte, though its offset has
  // moved because the block above it grew.
  EXPECT_EQ(bat.substr(bat.find(":dos")), before.mail.substr(before.mail.find(":dos")));

  // Each backup holds the text from before the run, and its name is lower case even where the live
  // file is MAIL.BAT.
  EXPECT_EQ(st.read("squish.bak"), before.squish);
  EXPECT_EQ(st.read("msged.bak"), before.msged);
  EXPECT_EQ(st.read("mail.bak"), before.mail);
}

TEST_F(OrphanScan, TheAnswersDecideTheExitCode) {
  st.bad_base(kTags);
  // The update is accepted and the toss declined: Squish.Cfg changes, yet the code is 0, because
  // the code reports the toss answer and not whether files changed.
  EXPECT_EQ(st.run("yn"), 0);
  EXPECT_NE(st.read("Squish.Cfg"), before.squish);
  // The expected row is 33 characters with its newline, so this also checks that nothing is
  // printed after the answer.
  EXPECT_EQ(st.transcript().substr(st.transcript().size() - 33),
            "Proceed with message TOSS? y/n n\n");

  // A second station is needed because the run above has already added the areas to the first one,
  // which would leave no update to decline.
  StationFixture other;
  other.bad_base(kTags);
  std::string before = other.read("Squish.Cfg");
  // Neither x nor ? is an answer: each is echoed and the question is put again. N then counts as
  // n, so the files stay as they were and no backup is written.
  EXPECT_EQ(other.run("x?Nq"), 0);
  EXPECT_NE(other.transcript().find("y/n x\nUpdate your ZUT configuration system? y/n ?\n"
                                    "Update your ZUT configuration system? y/n N"),
            std::string::npos);
  EXPECT_NE(other.transcript().find(std::string(kDeclinedUpdateNote) + " "), std::string::npos);
  EXPECT_EQ(other.read("Squish.Cfg"), before);
  EXPECT_FALSE(other.exists("squish.bak"));
}

// Running out of keys must never count as a yes. The first two runs leave the files untouched,
// which is why the third can reuse the same station and still find areas to add.
TEST_F(OrphanScan, EndOfInputAtEitherQuestionEndsWithCodeZero) {
  st.bad_base(kTags);
  EXPECT_EQ(st.run(""), 0);
  before.expect_unchanged();
  EXPECT_EQ(st.run("\x03"), 0);  // Ctrl-C
  before.expect_unchanged();
  EXPECT_EQ(st.run("y"), 0);  // the update is done, the toss question meets the end
  EXPECT_NE(st.read("Squish.Cfg").find(kNewSquishLines), std::string::npos);
}

TEST_F(OrphanScan, NothingToDo) {
  for (const std::string& base : {test::bad_base_with({}), std::string()}) {
    st.bad_base_bytes(base);
    // No update question is reached here, so the y merely answers the ENTER prompt; the snapshot
    // check after the loop proves that it was not taken as consent.
    EXPECT_EQ(st.run("y"), 0);
    EXPECT_NE(st.transcript().find("\n\nNOTHING TO DO! Press ENTER to continue .. "),
              std::string::npos);
  }
  before.expect_unchanged();
}

// A message with an empty tag is included in the count of homeless messages but yields neither a
// NewArea nor a Refused row, so the closing line follows the count directly.
TEST_F(OrphanScan, AnEmptyTagCountsButIsNoArea) {
  st.bad_base({""});
  EXPECT_EQ(st.run(" "), 0);
  EXPECT_NE(st.transcript().find("1 homeless messages found in BAD.SQD\n\n"
                                 "\nNo new area to add. Press ENTER to continue .. "),
            std::string::npos);
  before.expect_unchanged();
}

TEST_F(OrphanScan, OnlyLiveMessagesAreHomeless) {
  // A frame the tosser freed keeps its bytes, area line included.
  st.bad_base({"~UNIX", "UNIX", "~FIDOTALK"});
  EXPECT_EQ(st.run("n "), 0);
  EXPECT_NE(st.transcript().find("1 homeless messages found in BAD.SQD\n\n* NewArea 1 = UNIX\n\n"),
            std::string::npos)
      << st.transcript();

  // The mail loop moved every message out (the areas were added, or removed
  // again with -x): the next run finds nothing, so offers nothing again.
  std::string bytes;
  // This has to be an ASSERT: were the file not read, bytes would stay empty, and an empty base
  // also ends in NOTHING TO DO!, so the checks below would pass without testing anything.
  ASSERT_TRUE(st.fs.read_file(
      std::string(DZ_SOURCE_DIR) + "/tests/data/real_bases/BAD-after-removal-0live.sqd", &bytes));
  st.bad_base_bytes(bytes);
  EXPECT_EQ(st.run(" "), 0);
  EXPECT_NE(st.transcript().find("\n\nNOTHING TO DO! Press ENTER to continue .. "),
            std::string::npos)
      << st.transcript();
  before.expect_unchanged();
}

TEST_F(OrphanScan, ABaseLargerThanASquishBaseCanBeIsNotScanned) {
  st.bad_base({"UNIX"});
  const std::string base = st.dir() + "/Msg/Bad.Sqd";
  // A 32-bit offset reaches 4294967295 at most, so 1 << 32, which is 4294967296, is the first size
  // refused for certain. Both sizes have zero in their low 32 bits, so a size cut down to 32 bits
  // would look like an empty file and miss this message.
  for (const std::uint64_t size : {std::uint64_t{1} << 32, std::uint64_t{1} << 40}) {
    // Sparse: no disk space taken.
    ASSERT_EQ(::truncate(base.c_str(), static_cast<off_t>(size)), 0);
    EXPECT_EQ(st.run("yy"), 0);
    EXPECT_NE(st.transcript().find("\nOpen C:\\MAIL\\Msg\\Bad.Sqd failed!\nit holds " +
                                   std::to_string(size) +
                                   " bytes, more than a Squish base can (its offsets are "
                                   "32-bit: under 4 GiB): not scanned\n"),
              std::string::npos)
        << st.transcript();
    // Without a count line the base was refused before any scanning, and the two y keys found no
    // question to answer.
    EXPECT_EQ(st.transcript().find("homeless"), std::string::npos);
  }
  before.expect_unchanged();
}

TEST_F(OrphanScan, OnlyConfiguredAreasChangeNothing) {
  // An EchoArea line for a NetArea, BadArea or DupeArea tag would define it
  // twice: its messages stay in the bad base, and the note says so.
  st.bad_base({"FIDONEWS", "net_dev", "BAD_MSGS", "dupes", "NETMAIL"});
  EXPECT_EQ(st.run(" "), 0);
  // The second list also shows the wrapping: its first row is 78 characters long, and NETMAIL with
  // its space would make it 86, past the limit of 79, so it moves to a new row indented by two
  // spaces.
  EXPECT_NE(st.transcript().find(
                "5 homeless messages found in BAD.SQD\n\n"
                "* Already in Squish.Cfg: FIDONEWS net_dev\n"
                "* NetArea, BadArea or DupeArea; their messages stay in BAD.SQD: BAD_MSGS dupes\n"
                "  NETMAIL\n"
                "\nNo new area to add. Press ENTER to continue .. "),
            std::string::npos)
      << st.transcript();
  EXPECT_EQ(st.transcript().find("Update your"), std::string::npos);
  before.expect_unchanged();
}

TEST_F(OrphanScan, TheListOfKnownAreasFitsTheScreen) {
  std::string squish = st.read("Squish.Cfg");
  std::vector<std::string> tags;
  // Every seventh tag is longer, so that rows break at different widths instead of at one regular
  // column. Each tag is also written to Squish.Cfg, which puts all 300 in the list of known areas.
  for (int i = 0; i < 300; ++i) {
    tags.push_back("REGION" + std::to_string(i) + (i % 7 == 0 ? ".A.LONGER.TAG.NAME" : ".CHAT"));
    squish += "EchoArea " + tags.back() + " C:\\MAIL\\Msg\\R" + std::to_string(i) + "\r\n";
  }
  st.write("Squish.Cfg", squish);
  st.bad_base(tags);
  EXPECT_EQ(st.run(" "), 0);
  const std::string& t = st.transcript();
  const std::size_t from =
      t.find("* Already in Squish.Cfg: REGION0.A.LONGER.TAG.NAME REGION1.CHAT");
  // The match begins at the blank line's newline, which is one past the newline ending the last
  // row. The loop below therefore stops exactly when at reaches to.
  const std::size_t to = t.find("\nNo new area to add.");
  ASSERT_NE(from, std::string::npos) << t;
  // The loop relies on this check: with to at npos, a search past the last newline would give
  // npos, end + 1 would wrap to 0, and the loop would start over without end.
  ASSERT_NE(to, std::string::npos) << t;
  std::string listed;
  std::size_t rows = 0;
  for (std::size_t at = from; at < to;) {
    const std::size_t end = t.find('\n', at);
    const std::string row = t.substr(at, end - at);
    EXPECT_LE(row.size(), 79u) << row;
    // The last row is exempt, since it may be short simply because the tags ran out.
    if (end + 1 < to) {
      EXPECT_GT(row.size(), 79u - 24) << "a row ends only when full: " << row;
    }
    if (rows > 0) {
      EXPECT_TRUE(row.starts_with("  REGION")) << row;
    }
    // Cutting 24 characters removes the heading "* Already in Squish.Cfg:" from the first row and
    // leaves the space before the tag. Later rows start with two spaces and lose one. Each tag
    // thus keeps a single leading space, the form that expected is built in.
    listed += row.substr(rows == 0 ? 24 : 1);
    ++rows;
    at = end + 1;
  }
  std::string expected;
  for (const std::string& tag : tags) expected += " " + tag;
  // Equality with the full list in its original order proves that wrapping neither drops, repeats,
  // splits nor reorders a tag.
  EXPECT_EQ(listed, expected);
  EXPECT_GT(rows, 50u);
}

TEST_F(OrphanScan, RefusedTagsNeverReachAFile) {
  // Each tag but UNIX breaks the tag rules in its own way: & and %, a space, a leading dash, a
  // carriage return, a quotation mark. They still count as homeless messages, hence 6.
  st.bad_base({"GAMES&DEL%PATH%", "A B", "UNIX", "-ROGUE", "X\rNetArea EVIL", "BAD\"TITLE"});
  EXPECT_EQ(st.run("yn"), 0);
  const std::string& t = st.transcript();
  // Space and carriage return are shown as \x20 and \x0D, so a refused tag stays on its one row
  // and can't pass for a line of its own; printable characters such as & and the quotation mark
  // appear as they are.
  EXPECT_NE(t.find("6 homeless messages found in BAD.SQD\n\n* NewArea 1 = UNIX\n"
                   "* Refused: GAMES&DEL%PATH% (not a plausible echo tag)\n"
                   "* Refused: A\\x20B (not a plausible echo tag)\n"
                   "* Refused: -ROGUE (not a plausible echo tag)\n"
                   "* Refused: X\\x0DNetArea\\x20EVIL (not a plausible echo tag)\n"
                   "* Refused: BAD\"TITLE (not a plausible echo tag)\n"),
            std::string::npos)
      << t;
  for (const char* name : {"Squish.Cfg", "Msged.Cfg", "MAIL.BAT"}) {
    std::string text = st.read(name);
    for (const char* bad : {"GAMES", "ROGUE", "EVIL", "TITLE", "A B"}) {
      EXPECT_EQ(text.find(bad), std::string::npos) << name << " " << bad;
    }
    // UNIX must be there, otherwise the absence of the refused tags could simply mean that the
    // file was never rewritten.
    EXPECT_NE(text.find("UNIX"), std::string::npos) << name;
  }
}

// Whatever keeps the base from being opened, the run prints the reason, asks nothing although two
// y keys are ready, and returns 0. A fresh station has a Msg directory without a base, so the
// first case needs no set-up.
TEST(OrphanScanBadBase, MissingOrUnusableBaseEndsWithZeroAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(StationFixture&)> set_up;
    std::string reason;  // the line under "Open ... failed!", with DIR for the station
  } cases[] = {
      {"missing", [](StationFixture&) {}, "No such file: DIR/Msg/Bad.Sqd"},
      {"no directory", [](StationFixture& f) { ASSERT_EQ(::rmdir((f.dir() + "/Msg").c_str()), 0); },
       "No such file: DIR/Msg/Bad.Sqd"},
      {"a directory",
       [](StationFixture& f) { ASSERT_EQ(::mkdir((f.dir() + "/Msg/Bad.Sqd").c_str(), 0755), 0); },
       "DIR/Msg/Bad.Sqd is not a file"},
      {"unreadable",
       [](StationFixture& f) {
         f.bad_base({"UNIX"});
         // Injecting EACCES instead of changing the file mode keeps the case valid for root too,
         // whom permission bits would not stop from reading. The base has to exist, or the
         // missing-file reason would appear.
         f.fs.fail_at(FsStep::kOpenReader, 1, EACCES);
       },
       "cannot open_reader DIR/Msg/Bad.Sqd: Permission denied"},
  };
  for (const Case& c : cases) {
    StationFixture f;
    const std::string squish = f.read("Squish.Cfg");
    c.set_up(f);
    EXPECT_EQ(f.run("yy"), 0) << c.what;
    std::string reason = c.reason;
    // The station path is known only once the fixture exists, so DIR is replaced here and not in
    // the table.
    reason.replace(reason.find("DIR"), 3, f.dir());
    EXPECT_NE(f.transcript().find("\nOpen C:\\MAIL\\Msg\\Bad.Sqd failed!\n" + reason + "\n"),
              std::string::npos)
        << c.what << "\n"
        << f.transcript();
    EXPECT_EQ(f.read("Squish.Cfg"), squish) << c.what;
  }
}

TEST_F(OrphanScan, GarbageIsScannedLikeAnyOtherBytes) {
  std::string garbage;
  // A fixed seed yields the same bytes on each run, so a failure can be repeated. The unsigned
  // arithmetic wraps at 32 bits by definition, and the top byte is used because the low bits of
  // such a generator repeat after short periods.
  std::uint32_t x = 12345;
  for (int i = 0; i < 200000; ++i) {
    x = x * 1103515245u + 12345u;
    garbage += static_cast<char>(x >> 24);
  }
  // \x01 stands in a literal of its own, since a hex escape would otherwise swallow the A of AREA.
  // The closing NUL is added as a std::string because joining a plain literal would drop it. The
  // total is 200000 + 1 + 9 + 1 = 200011 bytes, the end of the damaged stretch.
  const std::string bytes = garbage +
                            "\x01"
                            "AREA:UNIX" +
                            std::string(1, '\0');
  st.bad_base_bytes(bytes);
  EXPECT_EQ(st.run("n "), 0);
  EXPECT_NE(st.transcript().find("homeless messages found in BAD.SQD\nBad.Sqd is damaged at byte "
                                 "0: read byte by byte up to byte " +
                                 std::to_string(bytes.size()) + ".\n\n"),
            std::string::npos)
      << st.transcript();
  // The number of messages is left open, as random bytes may hold further matches; the area line
  // placed at the end guarantees at least one new area.
  EXPECT_NE(st.transcript().find("* NewArea "), std::string::npos);
  before.expect_unchanged();
}

// Overwrites in place the four bytes at offset frame. The offset must be the start of a frame and
// leave four bytes before the end of base.
void zero_frame_id(std::string& base, std::size_t frame) {
  std::fill_n(base.begin() + static_cast<std::ptrdiff_t>(frame), 4, '\0');
}

// One line on the damage, in the change log too, and nothing else changes.
TEST_F(OrphanScan, TheOperatorHearsOfDamage) {
  // The undamaged base supplies the reference transcript. Answering n leaves the station as it
  // was, so the later runs can be compared with it.
  const std::string retoss = real_base("BAD-22msgs-after-retoss.sqd");
  st.bad_base_bytes(retoss);
  EXPECT_EQ(st.run("n "), 0);
  const std::string intact = st.transcript();
  EXPECT_EQ(intact.find("damaged"), std::string::npos);
  EXPECT_EQ(st.log().find("damaged"), std::string::npos);

  struct Case {
    const char* what;
    std::string bytes;
    std::string line;
  } cases[] = {
      {"a zeroed frame id",
       [&] {
         std::string b = retoss;
         zero_frame_id(b, 5185);
         return b;
       }(),
       "Bad.Sqd is damaged at byte 5185: read byte by byte up to byte 5677."},
      {"two zeroed frame ids",
       [&] {
         std::string b = retoss;
         zero_frame_id(b, 1972);
         zero_frame_id(b, 5185);
         return b;
       }(),
       "Bad.Sqd is damaged at byte 1972: read byte by byte up to byte 2409 (the first of 2 "
       "damaged stretches)."},
  };
  for (const Case& c : cases) {
    st.bad_base_bytes(c.bytes);
    EXPECT_EQ(st.run("n "), 0) << c.what;
    const std::string& t = st.transcript();
    EXPECT_NE(t.find("homeless messages found in BAD.SQD\n" + c.line + "\n\n* NewArea 1 = "),
              std::string::npos)
        << c.what << t;
    // The log still holds the entries of earlier runs, but the two lines differ, so an entry from
    // the first case can't satisfy the second.
    EXPECT_NE(st.log().find(c.line), std::string::npos) << c.what << st.log();
  }
  // The first case changes nothing but that line: its freed frames stay freed.
  st.bad_base_bytes(cases[0].bytes);
  st.run("n ");
  std::string expected = intact;
  const std::string count = "homeless messages found in BAD.SQD\n";
  // Splicing the single line into the intact transcript and comparing the whole proves that the
  // count and the area list are the same as without the damage.
  expected.insert(expected.find(count) + count.size(), cases[0].line + "\n");
  EXPECT_EQ(st.transcript(), expected);

  // Nothing found: the line comes before "NOTHING TO DO!". The name is the
  // base's as it stands in the message directory.
  const std::string cut = real_base("BAD-state2.sqd").substr(0, 1000);
  st.bad_base_bytes(cut);
  ASSERT_EQ(std::rename((st.dir() + "/Msg/Bad.Sqd").c_str(), (st.dir() + "/Msg/BAD.SQD").c_str()),
            0);
  EXPECT_EQ(st.run(" "), 0);
  EXPECT_NE(st.transcript().find("wait ..\nBAD.SQD is damaged at byte 713: the file ends inside a "
                                 "freed frame there, passed over.\n\nNOTHING TO DO! Press ENTER "
                                 "to continue .. "),
            std::string::npos)
      << st.transcript();

  // It comes back on every run while the base stays so: an unattended run
  // logs it and prints nothing, a dry run only shows it.
  const std::size_t logged = st.log().size();
  EXPECT_EQ(st.run("", {"--yes"}), 0);
  EXPECT_EQ(st.transcript(), "");
  EXPECT_NE(st.log().find("damaged", logged), std::string::npos);
  const std::string log = st.log();
  EXPECT_EQ(st.run("", {"--dry-run"}), 0);
  EXPECT_NE(st.transcript().find("BAD.SQD is damaged at byte 713"), std::string::npos);
  EXPECT_EQ(st.log(), log);
}

TEST_F(OrphanScan, BadBaseFoundWhateverTheCaseOnDisk) {
  std::string upper = st.dir() + "/MSG";
  // The directory and the base both get a spelling other than Msg/Bad.Sqd, so on a case-sensitive
  // file system the base is found only if each part of the path is matched without regard to case.
  ASSERT_EQ(std::rename((st.dir() + "/Msg").c_str(), upper.c_str()), 0);
  StationFixture& s = st;
  s.write("MSG/BAD.sqd", test::bad_base_with({"UNIX"}));
  EXPECT_EQ(s.run("n "), 0);
  EXPECT_NE(s.transcript().find("1 homeless messages found in BAD.SQD"), std::string::npos);
}

TEST_F(OrphanScan, MissingSquishCfgStopsTheUpdate) {
  st.bad_base({"UNIX"});
  std::remove((st.dir() + "/Squish.Cfg").c_str());
  // A missing Squish.Cfg still lets UNIX be offered as new, unlike the unreadable one in the next
  // test. The first y accepts the update, the space answers the ENTER prompt, and the last y finds
  // no toss question, so the code is 0.
  EXPECT_EQ(st.run("y y"), 0);
  EXPECT_NE(st.transcript().find("\nWARNING: Couldn't open Squish.Cfg .. Cannot continue process!\n"
                                 "\nPress ENTER to continue .. "),
            std::string::npos)
      << st.transcript();
  EXPECT_EQ(st.read("Msged.Cfg"), before.msged);
  EXPECT_EQ(st.read("MAIL.BAT"), before.mail);
}

// Against a Squish.Cfg that could not be read every tag would look new, and
// a configured area would be added a second time.
TEST_F(OrphanScan, UnreadableSquishCfgListsNothingAsNew) {
  st.bad_base({"UNIX", "FIDONEWS"});
  bool failed = false;
  // fail_at wants a call number, but the number of the Squish.Cfg read depends on what was read
  // before it. The hook waits for that path and arms the fault for the current call; failed limits
  // it to one fault.
  st.fs.on_call = [&](FsStep step, const std::string& path) {
    if (failed || step != FsStep::kReadFile || !path.ends_with("/Squish.Cfg")) return;
    failed = true;
    st.fs.fail_at(FsStep::kReadFile, st.fs.calls(FsStep::kReadFile), EIO);
  };
  EXPECT_EQ(st.run("yy"), 0);
  const std::string why = "Squish.Cfg could not be read, so no area is listed as new: cannot " +
                          std::string("read_file ") + st.dir() + "/Squish.Cfg: Input/output error";
  EXPECT_NE(st.transcript().find("2 homeless messages found in BAD.SQD\n\n\n" + why +
                                 "\n\nPress ENTER to continue .. "),
            std::string::npos)
      << st.transcript();
  EXPECT_EQ(st.transcript().find("NewArea"), std::string::npos) << st.transcript();
  EXPECT_EQ(st.transcript().find("Update your"), std::string::npos);
  EXPECT_NE(st.log().find("! 15 Jan 08:00:00 DZZV " + why + "\n"), std::string::npos) << st.log();
  before.expect_unchanged();
}

TEST_F(OrphanScan, MissingMsgedCfgAndMailBatLetTheRunGoOn) {
  st.bad_base({"UNIX"});
  std::remove((st.dir() + "/Msged.Cfg").c_str());
  std::remove((st.dir() + "/MAIL.BAT").c_str());
  // The toss depends on Squish.Cfg alone: the area was added there, so the question is asked and
  // code 1 returned although the other two files are gone.
  EXPECT_EQ(st.run("yy"), 1);
  const std::string& t = st.transcript();
  EXPECT_NE(t.find("\nWARNING! Couldn't open Msged.Cfg!\n"), std::string::npos);
  EXPECT_NE(t.find("\nAccess failure!\n"), std::string::npos);
  EXPECT_NE(t.find("Proceed with message TOSS? y/n y"), std::string::npos);
  EXPECT_NE(st.read("Squish.Cfg").find("EchoArea  UNIX "), std::string::npos);
}

TEST_F(OrphanScan, MailBatWithoutDosLabelIsLeftAlone) {
  st.bad_base({"UNIX"});
  // The cut keeps the :sqp line and drops :dos, so the block has a start but no end; then the file
  // must stay as it is, and no backup is made.
  std::string cut = before.mail.substr(0, before.mail.find(":dos"));
  st.write("MAIL.BAT", cut);
  EXPECT_EQ(st.run("yn"), 0);
  EXPECT_NE(st.transcript().find(
                "\nMail.Bat is unchanged: Mail.Bat has a :sqp line but no :dos line below it\n"),
            std::string::npos);
  EXPECT_EQ(st.read("MAIL.BAT"), cut);
  EXPECT_FALSE(st.exists("mail.bak"));
}

TEST_F(OrphanScan, StationFilesKeepTheirSpellingAndLineEnds) {
  st.bad_base({"UNIX"});
  // The last line has no line end. The run must add one before the new line, or both would run
  // together, and it must use LF as the rest of the file does.
  std::string lf_squish = "; LF only\nEchoArea  OLD  C:\\MAIL\\Msg\\OLD -$m5 2:250/0";
  std::remove((st.dir() + "/Squish.Cfg").c_str());
  st.write("SQUISH.CFG", lf_squish);
  EXPECT_EQ(st.run("yn"), 0);
  EXPECT_EQ(st.read("SQUISH.CFG"),
            lf_squish + "\nEchoArea  UNIX         C:\\MAIL\\Msg\\UNIX      -$m200    2:250/0\n");
  EXPECT_FALSE(st.exists("Squish.Cfg"));
  EXPECT_EQ(st.read("squish.bak"), lf_squish);
}

TEST_F(OrphanScan, OddStationFilesLoseNothing) {
  st.bad_base({"UNIX"});
  std::string nul_and_long = "; \0 NUL byte\r\n" + std::string(5000, ';') +
                             "\r\nEchoArea  OLD  C:\\MAIL\\Msg\\OLD\r\n; after\r\n";
  // Joining a literal to a std::string stops at the literal's first NUL, so the byte is set
  // afterwards by index.
  nul_and_long[2] = '\0';
  st.write("Squish.Cfg", nul_and_long);
  std::string cr_only = "; CR only\rSquish E \"UNIX Echo\" C:\\MAIL\\Msg\\UNIX UNIX\r";
  st.write("Msged.Cfg", cr_only);
  EXPECT_EQ(st.run("yn"), 0);
  // The new line goes behind the last EchoArea line and not to the end of the file, so the comment
  // line "; after" stays last.
  EXPECT_EQ(
      st.read("Squish.Cfg"),
      inserted_after(nul_and_long, "OLD\r\n",
                     "EchoArea  UNIX         C:\\MAIL\\Msg\\UNIX      -$m200    2:250/0\r\n"));
  // One long line that begins with no area keyword: nothing to add to.
  EXPECT_EQ(st.read("Msged.Cfg"), cr_only);
}

// A station that has no echo area yet is the one that needs this job most.
TEST_F(OrphanScan, NewStationWithoutEchoAreasGetsThemAndTheToss) {
  st.bad_base({"UNIX"});
  const std::string fresh =
      "NetArea NETMAIL C:\\MAIL\\Msg\\NETMAIL\r\nBadArea BAD C:\\MAIL\\Msg\\BAD\r\n";
  st.write("Squish.Cfg", fresh);
  EXPECT_EQ(st.run("yy"), 1);
  // With no EchoArea line to follow, the new one goes to the end of the file.
  EXPECT_EQ(st.read("Squish.Cfg"),
            fresh + "EchoArea  UNIX         C:\\MAIL\\Msg\\UNIX      -$m200    2:250/0\r\n");
  EXPECT_NE(st.transcript().find(" - Squish.Cfg editing complete!"), std::string::npos);
  EXPECT_NE(st.read("MAIL.BAT").find("SQPack  C:\\MAIL\\Msg\\UNIX\r\n"), std::string::npos);
}

// When Squish.Cfg stays as it was, so do the other two, and no toss is
// offered: it would only put the messages back into the bad-message base.
TEST_F(OrphanScan, SquishCfgUnchangedLeavesTheOthersAndOffersNoToss) {
  struct Case {
    const char* what;
    std::function<void(StationFixture&)> arrange;
    const char* reason;
  } cases[] = {
      {"CR-only line ends",
       [](StationFixture& f) { f.write("Squish.Cfg", "EchoArea FIDO C:\\MAIL\\Msg\\FIDO\r"); },
       "Squish.Cfg is unchanged: its lines end in CR alone"},
      {"rename fails", [](StationFixture& f) { f.fs.fail_at(FsStep::kRename, 2, EIO); },
       "Squish.Cfg is unchanged: cannot put"},
  };
  for (const Case& c : cases) {
    StationFixture f;
    f.bad_base({"UNIX"});
    c.arrange(f);
    const std::string old_squish = f.read("Squish.Cfg");
    EXPECT_EQ(f.run("y y"), 0) << c.what;
    EXPECT_EQ(f.read("Squish.Cfg"), old_squish) << c.what;
    // The snapshot comes from the fixture's own station, not from f; the comparison works because
    // every StationFixture starts with the same files.
    EXPECT_EQ(f.read("Msged.Cfg"), before.msged) << c.what;
    EXPECT_EQ(f.read("MAIL.BAT"), before.mail) << c.what;
    EXPECT_FALSE(f.exists("msged.bak") || f.exists("mail.bak")) << c.what;
    const std::string& t = f.transcript();
    EXPECT_NE(t.find(c.reason), std::string::npos) << c.what << "\n" << t;
    EXPECT_EQ(t.find("editing complete!"), std::string::npos) << c.what;
    EXPECT_EQ(t.find("TOSS"), std::string::npos) << c.what;
    EXPECT_NE(t.find("Msged.Cfg and Mail.Bat are left as they are"), std::string::npos) << c.what;
  }
}

// A Squish.Cfg rewrite that failed leaves its record; the next run completes
// it, and though the scan then finds no new area, the messages of the areas
// it added wait in the bad-message base: that run asks for the toss.
TEST(OrphanScanCompletion, ARunThatCompletesAnUpdateEndsAsTheUpdateDoes) {
  struct Case {
    const char* what;
    const char* keys;
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {"asked, toss wanted", "y", {}, 1},
      {"asked, toss declined", "n", {}, 0},
      {"--yes", "", {"--yes"}, 1},
  };
  for (const Case& c : cases) {
    StationFixture st;
    st.bad_base({"UNIX"});
    st.fs.fail_at(FsStep::kRename, 2, EIO);
    ASSERT_EQ(st.run("y"), 0) << c.what;
    ASSERT_EQ(st.read("Squish.Cfg").find("EchoArea  UNIX"), std::string::npos) << c.what;
    // The fault is withdrawn before the second run, which otherwise could not complete the
    // rewrite.
    st.fs.disarm();

    // The code follows the toss answer once more: y gives 1 and n gives 0, while --yes accepts
    // without asking and gives 1.
    EXPECT_EQ(st.run(c.keys, c.args), c.code) << c.what;
    const std::string& t = st.transcript();
    if (!c.args.empty()) {
      // Unattended, the run says only what it changed.
      EXPECT_EQ(t,
                "Area UNIX added: base UNIX, limit -$m200\n"
                "Completed the update of Squish.Cfg, Msged.Cfg and Mail.Bat an earlier run cut "
                "short: UNIX\n");
    } else {
      EXPECT_NE(t.find("was cut short; completing it:\n"
                       "Adding Orphan areas to your Squish.Cfg - Squish.Cfg editing complete!\n"
                       "Adding Orphan areas to your Msged.Cfg  - Msged.Cfg editing complete!\n"
                       "\nAdding Orphan areas to your Mail.Bat   - Mail.Bat editing complete!\n"),
                std::string::npos)
          << c.what << "\n"
          << t;
      // No update question appears, since the completed rewrite has already made UNIX a known
      // area; the key therefore goes straight to the toss question, which takes the place of the
      // ENTER prompt.
      EXPECT_NE(t.find("* Already in Squish.Cfg: UNIX\n"
                       "\nNo new area to add.\nProceed with message TOSS? y/n "),
                std::string::npos)
          << c.what << "\n"
          << t;
      EXPECT_EQ(t.find("Press ENTER"), std::string::npos) << c.what;
    }
    EXPECT_NE(st.read("Squish.Cfg").find("EchoArea  UNIX"), std::string::npos) << c.what;

    // The run after it has nothing to complete, and ends as before.
    EXPECT_EQ(st.run(" "), 0) << c.what;
    EXPECT_NE(st.transcript().find("\nNo new area to add. Press ENTER to continue .. "),
              std::string::npos)
        << c.what;
  }
}

// A fault at any step of any of the three rewrites leaves each file either
// the old one or the complete new one, and a written backup equal to the old.
TEST_F(OrphanScan, FaultAtEveryStepOfEveryRewrite) {
  st.bad_base({"UNIX"});
  StationFixture clean;
  clean.bad_base({"UNIX"});
  // The clean run serves twice: it supplies the new text of each file and the number of calls per
  // step that the loops below go through.
  ASSERT_EQ(clean.run("yn"), 0);
  const std::string new_squish = clean.read("Squish.Cfg"), new_msged = clean.read("Msged.Cfg"),
                    new_mail = clean.read("MAIL.BAT");
  ASSERT_NE(new_squish, before.squish);

  // One fault case for every call of every step that the clean run made.
  for (FsStep step : {FsStep::kCreateTemp, FsStep::kWrite, FsStep::kSync, FsStep::kClose,
                      FsStep::kCopyMode, FsStep::kRename, FsStep::kSyncDir, FsStep::kReadFile}) {
    // A step with no calls would leave the inner loop empty and pass untested, so that ends the
    // test.
    ASSERT_GT(clean.fs.calls(step), 0) << step_name(step);
    for (int nth = 1; nth <= clean.fs.calls(step); ++nth) {
      StationFixture f;
      f.bad_base({"UNIX"});
      f.fs.fail_at(step, nth, ENOSPC);
      // One key string has to serve whichever prompts a fault leads to, and none of these paths
      // may end in a toss.
      int code = f.run("yn y");
      EXPECT_TRUE(code == 0) << step_name(step) << " " << nth;
      struct File {
        const char* live;
        const char* backup;
        const std::string& old_text;
        const std::string& new_text;
      } files[] = {{"Squish.Cfg", "squish.bak", before.squish, new_squish},
                   {"Msged.Cfg", "msged.bak", before.msged, new_msged},
                   {"MAIL.BAT", "mail.bak", before.mail, new_mail}};
      for (const File& file : files) {
        std::string now = f.read(file.live);
        EXPECT_TRUE(now == file.old_text || now == file.new_text)
            << file.live << " after " << step_name(step) << " " << nth;
        // A fault before the backup is finished may leave none, which is allowed; a backup that
        // exists must be complete.
        if (f.exists(file.backup)) {
          EXPECT_EQ(f.read(file.backup), file.old_text) << file.backup;
        }
      }
      std::vector<std::string> left;
      for (const std::string& n : f.names()) {
        if (n.rfind(".dezaziv", 0) == 0) left.push_back(n);
      }
      // Nothing whose name begins with .dezaziv may remain after a fault. The streamed
      // left.front() is evaluated only when the check fails, and then the list has an entry.
      EXPECT_TRUE(left.empty()) << step_name(step) << " " << nth << " left " << left.front();
    }
  }
}

}  // namespace
}  // namespace dz
