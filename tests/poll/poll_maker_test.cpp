/*
 * Runs the poll dialog from scripted keys and checks what it leaves behind: the text shown, the
 * beeps and the files in the outbound directory. A test arranges the station (files, settings,
 * running processes, planned failures), passes one string with the answers in the order of the
 * questions, then reads transcript and directory back. Outbound files and the count of file system
 * calls carry over between runs of one fixture, so loops empty the directory first. Hooks on the
 * file system show the busy flag, the order of the writes and what is put back after a failure.
 */
#include "poll/poll_maker.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_exit.hpp"
#include "poll/node_address.hpp"
#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::FsStep;
namespace fs = std::filesystem;

const char* const kAddressPrompt =
    "\nIt is important to use the \"/\" (forward slash) between NET and NODE,"
    "\nand to use digits, otherwise the output will be incorrect or aborted.\n"
    "Important -- Use NO Zone .. Net/Node .. Only!"
    "\nEnter address in the form #/# (NET/NODE) or B for bossnode ";

class PollMaker : public ::testing::Test {
 protected:
  // The dialog does not make the outbound directory itself: with it gone, a run ends in a file
  // creation failure.
  void SetUp() override { fs::create_directories(outbound()); }

  std::string outbound() const { return st.dir() + "/Outbound"; }
  // The names in the outbound directory, sorted.
  std::vector<std::string> outbound_names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(outbound())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string flow(const std::string& name) const { return st.read("Outbound/" + name); }
  // A file on drive C:, by its path below the drive's root.
  void drive_file(const std::string& path) const {
    // The station directory is MAIL on drive C:, so its parent is the drive's root: FILES/A.ZIP
    // becomes C:\FILES\A.ZIP to the dialog.
    fs::create_directories(fs::path(st.dir()).parent_path() / fs::path(path).parent_path());
    st.write("../" + path, "data");
  }
  bool said(const std::string& text) const {
    return st.transcript().find(text) != std::string::npos;
  }

  test::StationFixture st;
};

TEST_F(PollMaker, APollLeavesAnEmptyFlowFile) {
  // The keys answer four questions: p the job, 246/802 and ENTER the address, n the flavour, n no
  // further pass. The file name is net and node as four hex digits each: 246 is 00f6 and 802 is
  // 0322.
  EXPECT_EQ(st.run("p246/802\rnn", {"-p"}), 0);
  EXPECT_EQ(st.transcript(),
            std::string("RORUVOD v1.07 - FidoNet station utilities\n"
                        "\nWill this be a (P)oll, (S)end, (R)equest or do you need (H)elp? P\n") +
                kAddressPrompt +
                "246/802"
                "\n246/802 hexadecimal address  =  00f60322\n"
                "\nMake this a (C)rash (N)ormal (H)old or (D)irect .. C N H or D? N"
                "\n00f60322.flo - created in the C:\\MAIL\\Outbound directory.\n"
                "\nChoose the UNATTND option from the menu for processing.\n"
                "\nDo another? y/n n");
  EXPECT_EQ(outbound_names(), std::vector<std::string>{"00f60322.flo"});
  EXPECT_EQ(flow("00f60322.flo"), "");
}

// Behind the address come the flavour, the action after the transfer and the name. In
// NTC:\FILES\A.ZIP the N gives .flo, the T the # mark that truncates, and the rest is the path. In
// CDC: the C is the flavour and the D the ^ mark that deletes. In the third case D is the flavour,
// and ENTER keeps the file, with no mark.
TEST_F(PollMaker, ASendAppendsItsLinePerAction) {
  drive_file("FILES/A.ZIP");
  drive_file("FILES/lower.txt");
  struct Case {
    const char* keys;  // after the job and the address
    const char* line;
  } cases[] = {
      {"NTC:\\FILES\\A.ZIP\r", "#C:\\FILES\\A.ZIP\r\n"},
      {"CDC:\\FILES\\A.ZIP\r", "^C:\\FILES\\A.ZIP\r\n"},
      {"D\rC:\\FILES\\A.ZIP\r", "C:\\FILES\\A.ZIP\r\n"},
      // Named as the file system spells it, so that a mailer matching names
      // exactly opens it.
      {"N\rc:\\files\\a.zip\r", "C:\\FILES\\A.ZIP\r\n"},
      {"N\rC:\\FILES\\LOWER.TXT\r", "C:\\FILES\\lower.txt\r\n"},
      {"N\r\\files\\.\\x\\..\\Lower.Txt\r", "C:\\FILES\\lower.txt\r\n"},
      // Not found: as typed, the drive letter upper case.
      {"N\rc:\\files\\x.txt\ry", "C:\\files\\x.txt\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    fs::remove_all(outbound());
    fs::create_directories(outbound());
    EXPECT_EQ(st.run(std::string("S246/802\r") + c.keys + "n", {"-p"}), 0);
    const std::vector<std::string> names = outbound_names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(flow(names[0]), c.line);
    EXPECT_TRUE(said(names[0] + " - created in the C:\\MAIL\\Outbound directory."));
  }
}

// The setting is read without regard to case, and an empty one works as dos. Host paths change the
// path alone: the line still ends in CR LF.
TEST_F(PollMaker, WithHostPathsTheLineHoldsTheFileOnTheHost) {
  drive_file("FILES/lower.txt");
  const std::string drive = fs::path(st.dir()).parent_path();
  struct Case {
    const char* setting;
    const char* typed;
    std::string line;
  } cases[] = {
      {"host", "c:\\files\\LOWER.TXT\r", drive + "/FILES/lower.txt"},
      {"HOST", "c:\\files\\gone.txt\ry", drive + "/FILES/gone.txt"},
      {"dos", "c:\\files\\LOWER.TXT\r", "C:\\FILES\\lower.txt"},
      {"", "c:\\files\\LOWER.TXT\r", "C:\\FILES\\lower.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    fs::remove_all(outbound());
    fs::create_directories(outbound());
    st.host.env["DEZAZIV_FLOW_PATHS"] = c.setting;
    EXPECT_EQ(st.run(std::string("S246/802\rN\r") + c.typed + "n", {"-p"}), 0);
    EXPECT_EQ(flow("00f60322.flo"), c.line + "\r\n");
  }
  // A host path may be longer than a DOS path.
  fs::remove_all(outbound());
  fs::create_directories(outbound());
  st.host.env["DEZAZIV_FLOW_PATHS"] = "host";
  // 3 + 200 + 6 = 209 characters, far past the 79 allowed to a DOS path. No such file exists, so
  // the y answers the warning and the n ends the run.
  const std::string deep = "C:\\" + std::string(200, 'D') + "\\F.ZIP";
  EXPECT_EQ(st.run("S246/802\rN\r" + deep + "\ryn", {"-p"}), 0);
  EXPECT_EQ(flow("00f60322.flo"), drive + "/" + std::string(200, 'D') + "/F.ZIP\r\n");
}

// Such a name is taken from the station directory, C:\MAIL, and each part is matched to its
// spelling on disk: sub\HERE.txt gives C:\MAIL\Sub\Here.TXT. One that is not found keeps its typed
// spelling behind the same path.
TEST_F(PollMaker, ANameWithoutADriveIsSentWithTheStationDirectorysPath) {
  st.write("here.txt", "data");
  st.write("Sub/Here.TXT", "data");
  const fs::path drives = fs::path(st.dir()).parent_path().parent_path();
  struct Case {
    const char* setting;
    std::string typed;
    std::string line;
  } cases[] = {
      {"", "here.txt\r", "C:\\MAIL\\here.txt"},
      {"dos", "sub\\HERE.txt\r", "C:\\MAIL\\Sub\\Here.TXT"},
      {"dos", "gone.txt\ry", "C:\\MAIL\\gone.txt"},
      {"host", "sub\\HERE.txt\r", st.dir() + "/Sub/Here.TXT"},
      // An absolute host path is the host's, not drive C:'s.
      {"host", st.dir() + "/Sub/Here.TXT\r", st.dir() + "/Sub/Here.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    fs::remove_all(outbound());
    fs::create_directories(outbound());
    st.host.env["DEZAZIV_FLOW_PATHS"] = c.setting;
    EXPECT_EQ(st.run("S246/802\rN\r" + c.typed + "n", {"-p"}), 0);
    EXPECT_EQ(flow("00f60322.flo"), c.line + "\r\n") << st.transcript();
  }
}

TEST_F(PollMaker, ANameWithoutADriveIsRefusedWhereNoDriveHoldsTheStation) {
  // The outbound on drive D:, the station directory on none.
  const fs::path drives = fs::path(st.dir()).parent_path().parent_path();
  fs::create_directories(drives / "D/OUT");
  fs::create_directories(drives / "elsewhere");
  // Drive C: now points at an empty directory beside the real one, so no drive leads to the
  // station. The outbound has to move to D:, as its C: path would lead into that directory too.
  st.host.env["DEZAZIV_DRIVE_C"] = (drives / "elsewhere").string();
  st.host.env["DEZAZIV_DRIVE_D"] = (drives / "D").string();
  std::string cfg = st.read("Zut.Cfg");
  const std::string line = "C:\\MAIL\\Outbound|";
  // If the line is not in the settings, find returns npos and replace throws std::out_of_range, so
  // the test cannot go on with an unchanged outbound.
  cfg.replace(cfg.find(line), line.size(), "D:\\OUT|");
  st.write("Zut.Cfg", cfg);
  st.write("here.txt", "data");
  // The second ENTER is an empty answer to the repeated question and ends the dialog.
  EXPECT_EQ(st.run("S246/802\rN\rhere.txt\r\r", {"-p"}), 0);
  EXPECT_TRUE(
      said("filename and extension? here.txt\n\n"
           "No drive (DEZAZIV_DRIVE_X) holds the station directory: give the drive.\n"
           "Exact d\\path, filename and extension? "))
      << st.transcript();
  EXPECT_TRUE(fs::is_empty(drives / "D/OUT"));
}

TEST_F(PollMaker, AnUnknownPathSettingIsRefusedWithNothingWritten) {
  st.host.env["DEZAZIV_FLOW_PATHS"] = "unix";
  EXPECT_EQ(st.run("P246/802\rNn", {"-p"}), 0);
  EXPECT_TRUE(said("DEZAZIV_FLOW_PATHS is \"unix\"; it must be dos or host. Press ENTER .. "));
  EXPECT_FALSE(said("Will this be"));
  EXPECT_TRUE(outbound_names().empty());
}

// The first character of a flow line can be an instruction: # and ^ are what this dialog itself
// puts before a path to truncate or delete. A typed name starting with one of them, or with ~, -
// or a blank, is therefore refused, and the name after it is taken.
TEST_F(PollMaker, ANameTheMailerWouldTakeForAnInstructionIsAskedAgain) {
  drive_file("MAIL.BAT.OLD");
  for (const char* bad : {"^C:\\MAIL.BAT.OLD", "#C:\\MAIL.BAT.OLD", "~C:\\MAIL.BAT.OLD",
                          "-C:\\MAIL.BAT.OLD", " C:\\MAIL.BAT.OLD"}) {
    SCOPED_TRACE(bad);
    fs::remove_all(outbound());
    fs::create_directories(outbound());
    EXPECT_EQ(st.run(std::string("S246/802\rN\r") + bad + "\rC:\\MAIL.BAT.OLD\rn", {"-p"}), 0);
    EXPECT_TRUE(said("\nA name to send cannot begin with ")) << st.transcript();
    EXPECT_TRUE(said("\nExact d\\path, filename and extension? C:\\MAIL.BAT.OLD"));
    EXPECT_EQ(st.beeps(), 1);
    EXPECT_EQ(flow("00f60322.flo"), "C:\\MAIL.BAT.OLD\r\n");
  }
}

// The q is refused and the question waits on; N then ends the whole run. The warning shows the
// name in upper case, though a line that is sent anyway keeps the typed spelling.
TEST_F(PollMaker, AMissingFileIsSentOnlyWhenConfirmed) {
  EXPECT_EQ(st.run("S246/802\rN\rc:\\x.txt\rqN", {"-p"}), 0);
  EXPECT_TRUE(said("\nWarning: * C:\\X.TXT wasn't found .. Send anyway N/y? N\n"));
  EXPECT_EQ(st.beeps(), 1);               // the q
  EXPECT_TRUE(outbound_names().empty());  // nothing before the last answer
  EXPECT_FALSE(said("created in"));
}

TEST_F(PollMaker, TheMissingFileWarningHasABlinkingStar) {
  ScriptedTerminal term("S246/802\rN\rc:\\x.txt\r");
  st.run(term, {"-p"});
  const Screen& screen = term.screen();
  EXPECT_EQ(screen.row_text(1), "RORUVOD v1.07 - FidoNet station utilities");
  int row = 1;
  while (row <= 25 && screen.row_text(row).find("Warning: *") == std::string::npos) ++row;
  // The loop leaves row at 26 when the text is not found; stopping here keeps the reads below
  // inside the 25 rows.
  ASSERT_LE(row, 25);
  // "Warning: " is nine characters, so the star stands in column 10 and the name starts in column
  // 12. Columns 1 and 12 share one attribute, which shows that it is set back after the star.
  EXPECT_EQ(screen.at(10, row).ch, '*');
  EXPECT_EQ(screen.at(10, row).attr, 143);
  EXPECT_EQ(screen.at(1, row).attr, 3);
  EXPECT_EQ(screen.at(12, row).attr, 3);
}

// The names wanted go into the .req, while the flow file of the chosen flavour stays empty. The
// flow file is announced first although the request is written first, because both messages wait
// until both files are in place.
TEST_F(PollMaker, ARequestOnHold) {
  EXPECT_EQ(st.run("R246/802\rHFILES\rn", {"-p"}), 0);
  EXPECT_EQ(outbound_names(), (std::vector<std::string>{"00f60322.hlo", "00f60322.req"}));
  EXPECT_EQ(flow("00f60322.hlo"), "");
  EXPECT_EQ(flow("00f60322.req"), "FILES\r\n");
  EXPECT_TRUE(
      said("C N H or D? H\nExact filename and extension? FILES\n"
           "\n00f60322.hlo - created in the C:\\MAIL\\Outbound directory.\n"
           "On hold: the mailer does not call this node, it waits for its call.\n"
           "\n00f60322.req - created in the C:\\MAIL\\Outbound directory.\n"));
}

// Two passes in one run. The send adds its ^ line behind the sent and waiting ones without
// touching them; the request then adds FILES to the .req and leaves the flow file alone, since it
// already exists.
TEST_F(PollMaker, OnlyEverAppends) {
  st.write("Outbound/00f60322.flo", "~C:\\SENT.ZIP\r\n#C:\\WAITING.ZIP\r\n");
  st.write("Outbound/00f60322.req", "OLDFILE\r\n");
  drive_file("FILES/A.ZIP");
  EXPECT_EQ(st.run("S246/802\rNDC:\\FILES\\A.ZIP\ryR246/802\rNFILES\rn", {"-p"}), 0);
  EXPECT_EQ(flow("00f60322.flo"), "~C:\\SENT.ZIP\r\n#C:\\WAITING.ZIP\r\n^C:\\FILES\\A.ZIP\r\n");
  EXPECT_EQ(flow("00f60322.req"), "OLDFILE\r\nFILES\r\n");
}

// The file is looked up without regard to case, so no 00f60322.flo appears beside 00F60322.FLO.
// Its last line has no end, so a CR LF goes in first; otherwise the two paths would run together.
TEST_F(PollMaker, AppendsToAFlowFileInTheCaseItHasAndEndsItsLastLine) {
  st.write("Outbound/00F60322.FLO", "C:\\WAITING.ZIP");
  drive_file("FILES/A.ZIP");
  EXPECT_EQ(st.run("S246/802\rN\rC:\\FILES\\A.ZIP\rn", {"-p"}), 0);
  EXPECT_EQ(outbound_names(), std::vector<std::string>{"00F60322.FLO"});
  EXPECT_EQ(flow("00F60322.FLO"), "C:\\WAITING.ZIP\r\nC:\\FILES\\A.ZIP\r\n");
}

// Covers the job, address and flavour questions, each left by ENTER and by ESC. ESC after P12
// drops the digits already typed.
TEST_F(PollMaker, EnterOrEscapeAtAQuestionEndsWithNothingMade) {
  for (const char* keys :
       {"\r", "\x1b", "P\r", "P\x1b", "P12\x1b", "P246/802\r\r", "P246/802\r\x1b"}) {
    SCOPED_TRACE(keys);
    EXPECT_EQ(st.run(keys, {"-p"}), 0);
    EXPECT_TRUE(outbound_names().empty());
    EXPECT_FALSE(said("created"));
  }
}

// Every end the operator chooses, and every end after a refusal or a
// failure, returns the job's end to the shell at that answer: a key typed
// after it stays unread, and no busy flag is left. End of input ends the
// run at the read, as everywhere.
TEST_F(PollMaker, EachEndOfTheDialogReturnsToTheShell) {
  // A null arrange means nothing to prepare. The x answers a closing press ENTER question; a
  // failed request file ends the run without one, so that case has no such key.
  const struct {
    const char* keys;
    std::function<void(test::StationFixture&)> arrange;
  } cases[] = {
      {"\r", nullptr},
      {"P\r", nullptr},
      {"P246-802\r\r", nullptr},
      {"P246/802\r\r", nullptr},
      {"R246/802\rN\r", nullptr},
      {"S246/802\rN\rc:\\x.txt\rN", nullptr},
      {"P246/802\rNx",
       [](test::StationFixture& s) {
         s.write("Outbound/00f60322.csy", "12345");
         s.host.running.insert(12345);
       }},
      {"P246/802\rNx",
       [](test::StationFixture& s) { s.fs.fail_at(FsStep::kCreateTemp, 1, ENOSPC); }},
      {"R246/802\rNFILES\r",
       [](test::StationFixture& s) { s.fs.fail_at(FsStep::kCreateTemp, 1, EACCES); }},
      {"P246/802\rNn", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    test::StationFixture station;
    fs::create_directories(station.dir() + "/Outbound");
    if (c.arrange) c.arrange(station);
    // The Z stands for the shell's next key. Exactly one unread key at the end shows that the
    // dialog neither read past its end nor stopped short.
    ScriptedTerminal term(std::string(c.keys) + "Z");
    Console con(term, station.clock);
    RunContext ctx = station.context(con);
    std::optional<JobEnd> end;
    ASSERT_NO_THROW(end = run_poll_maker(ctx));
    EXPECT_EQ(end->code, 0);
    EXPECT_FALSE(end->orphan_scan_follows);
    EXPECT_EQ(term.unread(), 1u);
    EXPECT_FALSE(station.exists("Outbound/00f60322.bsy"));
  }

  // The input ends inside the address. The read then throws ProgramExit, which passes through
  // run_poll_maker instead of coming back as a JobEnd.
  ScriptedTerminal cut("P246/80");
  Console con(cut, st.clock);
  RunContext ctx = st.context(con);
  EXPECT_THROW(run_poll_maker(ctx), ProgramExit);
  EXPECT_TRUE(outbound_names().empty());
}

// A mailer scanning its outbound meanwhile must not take an empty flow file
// for a poll and delete it before the request or the send line comes.
TEST_F(PollMaker, NothingIsWrittenBeforeTheLastAnswer) {
  // These stop at the name to send, the name to request and the action after the transfer, with
  // address and flavour already given.
  for (const char* keys : {"S246/802\rN\r\r", "R246/802\rN\r", "S246/802\rN\x1b"}) {
    SCOPED_TRACE(keys);
    fs::remove_all(outbound());
    fs::create_directories(outbound());
    EXPECT_EQ(st.run(keys, {"-p"}), 0);
    EXPECT_TRUE(outbound_names().empty());
    EXPECT_FALSE(said("created"));
  }
}

// Net and node must each fit four hex digits, so 65535 is the highest and 65536/0 is one too many
// for the file name. A zone, a sign, letters, a wrong separator or an empty half are refused as
// well, before the hexadecimal form is shown.
TEST_F(PollMaker, ImproperAddressesWriteNothing) {
  for (const char* answer :
       {"246-802", "2:246/802", "70000/1", "65536/0", "-1/5", "ABC/12", "246/", "/802"}) {
    SCOPED_TRACE(answer);
    EXPECT_EQ(st.run(std::string("P") + answer + "\rN", {"-p"}), 0);
    EXPECT_TRUE(said("\nImproper input format - press ENTER .. "));
    EXPECT_FALSE(said("hexadecimal"));
    EXPECT_TRUE(outbound_names().empty());
  }
}

TEST_F(PollMaker, TheFormatMessageTakesThePromptLine) {
  ScriptedTerminal term("P246-802\r");
  st.run(term, {"-p"});
  const Screen& screen = term.screen();
  const int row = screen.cursor_row();
  // The message stands where the address prompt was, directly below the last line of the notes.
  // Its closing blank is not in the text compared here, as row_text leaves it out.
  EXPECT_EQ(screen.row_text(row), "Improper input format - press ENTER ..");
  EXPECT_EQ(screen.row_text(row - 1), "Important -- Use NO Zone .. Net/Node .. Only!");
}

// Three passes to one node: B, b and the boss's address typed with a point. 250 is 00fa and 0 is
// 0000; the point has no place in the name, so the three flavours give three extensions of
// 00fa0000.
TEST_F(PollMaker, BossAddressAndPointsAndAnotherPass) {
  EXPECT_EQ(st.run("PB\rNyPb\rCyP250/0.3\rDn", {"-p"}), 0);
  const std::string shown = "250/0 hexadecimal address  =  00fa0000";
  // B and b, echoed in upper case, then the boss address in the line below.
  const std::string t = st.transcript();
  const std::string both = "bossnode B\n" + shown;
  // Looks for a second copy behind the first, so both B and b are proved. With no copy at all,
  // npos + 1 wraps to 0 and the search fails again.
  EXPECT_NE(t.find(both, t.find(both) + 1), std::string::npos) << t;
  EXPECT_TRUE(said("250/0.3 hexadecimal address  =  00fa0000"));
  EXPECT_EQ(outbound_names(),
            (std::vector<std::string>{"00fa0000.clo", "00fa0000.dlo", "00fa0000.flo"}));
}

TEST_F(PollMaker, RefusedKeysBeepAndAskAgain) {
  // An arrow (0 and scan code 72, an "H") is refused, not taken for help.
  EXPECT_EQ(st.run("\x1b[AxP246/802\rQN\rn", {"-p"}), 0);
  EXPECT_EQ(st.beeps(), 3);
  EXPECT_FALSE(said("INPUT EXAMPLE"));
  const std::string job = "\nWill this be a (P)oll, (S)end, (R)equest or do you need (H)elp? ";
  // Asked at first, after the arrow and after the x. A longer run of repeats would match too, but
  // the beep count bounds it: arrow, x and Q make three.
  EXPECT_TRUE(said(job + job + job + "P\n"));
  EXPECT_EQ(outbound_names(), std::vector<std::string>{"00f60322.flo"});
}

TEST_F(PollMaker, HelpShowsAnExampleWhoseNameIsRight) {
  EXPECT_EQ(st.run("Hx\r", {"-p"}), 0);
  const std::string t = st.transcript();
  const std::string example = "\nINPUT EXAMPLE:  ";
  const std::size_t at = t.find(example);
  ASSERT_NE(at, std::string::npos) << t;
  // The match begins with the newline before INPUT EXAMPLE, so the search for the line's end
  // starts one further on; otherwise it would find that same newline.
  const std::size_t end = t.find('\n', at + 1);
  const std::string address = t.substr(at + example.size(), end - at - example.size());
  const std::optional<NodeAddress> parsed = parse_node_address(address);
  ASSERT_TRUE(parsed) << address;
  EXPECT_TRUE(said("\nOUTPUT RESULT:  " + flow_base_name(*parsed) + ".?lo (and .req)\n\n"));
  EXPECT_TRUE(
      said("\nAny address you enter MUST be in the nodelist for the telephone # lookup!"
           "\nPress ENTER to continue "));
  // 21 lines, each behind its own line end.
  const std::size_t prompt = t.find("\nPress ENTER to continue ", at);
  EXPECT_EQ(
      std::count(t.begin() + static_cast<long>(at), t.begin() + static_cast<long>(prompt), '\n'),
      21)
      << t;
}

// With no host setting the limit is 79. The longer name is not cut to fit: the same question comes
// again, with address and flavour kept.
TEST_F(PollMaker, ANameLongerThanADosPathIsAskedAgain) {
  const std::string long_name = "C:\\" + std::string(77, 'A');  // 80 characters
  const std::string fits = "C:\\" + std::string(76, 'A');       // 79
  EXPECT_EQ(st.run("R246/802\rN" + long_name + "\r" + fits + "\rn", {"-p"}), 0);
  EXPECT_TRUE(said("\nThat name is longer than 79 characters.\nExact filename and extension? "));
  EXPECT_EQ(flow("00f60322.req"), fits + "\r\n");
}

// In a transcript nobody sees the echo stop: 12345/123456 must not become
// 12345/12345, another node.
TEST_F(PollMaker, AnAddressTooLongForItsFieldIsRefusedInATranscript) {
  // The field takes 11 characters, as in 12345/12345, and the typed address has 12. On a screen
  // the last 6 is dropped, and 12345 is 3039 in hex, hence 30393039.
  for (bool transcript : {true, false}) {
    SCOPED_TRACE(transcript);
    ScriptedTerminal term("P12345/123456\rNn");
    term.transcript_mode = transcript;
    EXPECT_EQ(st.run(term, {"-p"}), 0);
    if (transcript) {
      EXPECT_TRUE(said("\nImproper input format - press ENTER .. "));
      EXPECT_FALSE(said("hexadecimal"));
      EXPECT_TRUE(outbound_names().empty());
    } else {  // on a screen the echo stops at the field's end, as the operator sees
      EXPECT_TRUE(said("12345/12345 hexadecimal address  =  30393039"));
      fs::remove_all(outbound());
      fs::create_directories(outbound());
    }
  }
}

// The file lands in the root of C:, the parent of the station directory. The message prints the
// setting as it is, hence the two blanks before "directory".
TEST_F(PollMaker, AnEmptyOutboundSettingIsTheDriveRoot) {
  std::string cfg = st.read("Zut.Cfg");
  const std::string line = "C:\\MAIL\\Outbound|";
  cfg.replace(cfg.find(line), line.size(), "|");
  st.write("Zut.Cfg", cfg);
  EXPECT_EQ(st.run("P246/802\rNn", {"-p"}), 0);
  EXPECT_TRUE(fs::exists(fs::path(st.dir()).parent_path() / "00f60322.flo"));
  EXPECT_TRUE(said("00f60322.flo - created in the  directory."));
}

class BusyNode : public PollMaker, public ::testing::WithParamInterface<const char*> {};

TEST_P(BusyNode, NothingIsWrittenWhileTheMailerHoldsTheNode) {
  const std::string flag = std::string("00f60322.") + GetParam();
  st.write("Outbound/" + flag, "12345");
  // Without this the flag would count as left by a process that is gone: a .bsy would be removed,
  // a .csy passed over, and the node taken.
  st.host.running.insert(12345);  // the mailer's process
  EXPECT_EQ(st.run("P246/802\rNx", {"-p"}), 0);
  EXPECT_TRUE(
      said("C N H or D? N\n246/802 is busy with the mailer - waiting .."
           "\nThe mailer still has 246/802 busy - nothing written. Press ENTER .. "));
  EXPECT_EQ(outbound_names(), std::vector<std::string>{flag});
  EXPECT_EQ(flow(flag), "12345");
  // The pauses are added up, so the test fixes the total and not how it is split.
  int waited = 0;
  for (int ms : st.clock.sleeps) waited += ms;
  EXPECT_EQ(waited, 5000);
}

INSTANTIATE_TEST_SUITE_P(Flags, BusyNode, ::testing::Values("bsy", "csy"));

// The mailer takes the flag between our look and our create: the exclusive
// create sees it, and nothing is written.
TEST_F(PollMaker, AFlagTakenAtTheSameMomentIsSeen) {
  st.fs.on_call = [&](FsStep step, const std::string& path) {
    // The hook runs before the real create, so the flag appears just ahead of it. The exists check
    // keeps a flag already there from being written again. The text holds no process id, so the
    // flag is not judged stale.
    if (step == FsStep::kCreateNew && !fs::exists(path))
      st.write("Outbound/00f60322.bsy", "mailer");
  };
  EXPECT_EQ(st.run("P246/802\rNx", {"-p"}), 0);
  EXPECT_TRUE(said("\nThe mailer still has 246/802 busy - nothing written. Press ENTER .. "));
  EXPECT_EQ(outbound_names(), std::vector<std::string>{"00f60322.bsy"});
  EXPECT_EQ(flow("00f60322.bsy"), "mailer");
}

TEST_F(PollMaker, OneHoldOfTheFlagCoversTheRequestAndItsFlowFile) {
  std::vector<std::string> appends;  // each write of a node file, with the flag's state
  st.fs.on_call = [&](FsStep step, const std::string& path) {
    // Each node file comes into place by a rename, the moment a mailer can see it under its name.
    // The flag must be there then, holding 4242, our own process id.
    if (step == FsStep::kRename) {
      const std::string flag = outbound() + "/00f60322.bsy";
      appends.push_back(fs::path(path).filename().string() + " " +
                        (fs::exists(flag) ? st.read("Outbound/00f60322.bsy") : "no flag"));
    }
  };
  drive_file("FILES/A.ZIP");
  EXPECT_EQ(st.run("S246/802\rN\rC:\\FILES\\A.ZIP\ryR246/802\rNFILES\rn", {"-p"}), 0);
  // The request goes first: a lone .req is never called for. The flow file
  // is there already and needs no line.
  EXPECT_EQ(appends, (std::vector<std::string>{"00f60322.flo 4242\n", "00f60322.req 4242\n"}));
  // The exclusive create makes the busy flags and not the node files, so its count is the number
  // of holds.
  EXPECT_EQ(st.fs.calls(FsStep::kCreateNew), 2);  // one flag per pass
  EXPECT_EQ(outbound_names(), (std::vector<std::string>{"00f60322.flo", "00f60322.req"}));
}

TEST_F(PollMaker, AStaleFlagOfAKilledRunIsRemovedWithANote) {
  st.write("Outbound/00f60322.bsy", "31337\n");  // no such process here
  EXPECT_EQ(st.run("P246/802\rNn", {"-p"}), 0);
  EXPECT_TRUE(
      said("\nRemoved the stale busy flag 00f60322.bsy: its process 31337 is not running."));
  EXPECT_EQ(outbound_names(), std::vector<std::string>{"00f60322.flo"});
}

// A dead mailer's .csy is said and passed over, and stays; where the
// outbound cannot be locked a stale .bsy stays, and that is said.
TEST_F(PollMaker, ADeadCallIsPassedOverAndAnUnlockedOutboundRemovesNoFlag) {
  st.write("Outbound/00f60322.csy", "31337\n");
  EXPECT_EQ(st.run("P246/802\rNn", {"-p"}), 0);
  EXPECT_TRUE(
      said("\nPassed over the mailer's flag 00f60322.csy: its process 31337 is not "
           "running.\n00f60322.flo - created in"))
      << st.transcript();
  EXPECT_EQ(outbound_names(), (std::vector<std::string>{"00f60322.csy", "00f60322.flo"}));

  fs::remove_all(outbound());
  fs::create_directories(outbound());
  st.write("Outbound/00f60322.bsy", "31337\n");
  // A .bsy is judged and removed only under the directory's lock. With the lock refused, even the
  // flag of a process that is gone holds the node, and the run ends as if the mailer were still at
  // work.
  st.fs.refuse_lock = "cannot lock it";
  EXPECT_EQ(st.run("P246/802\rNx", {"-p"}), 0);
  EXPECT_TRUE(
      said("\nNo stale busy flag is removed: the outbound directory could not be locked "
           "(cannot lock it)."))
      << st.transcript();
  EXPECT_TRUE(said("\nThe mailer still has 246/802 busy - nothing written."));
  EXPECT_EQ(outbound_names(), std::vector<std::string>{"00f60322.bsy"});
}

TEST_F(PollMaker, AFlagThatCannotBeRemovedIsReported) {
  // A plain poll removes one file, its own flag, after the flow file is in place. The failure is
  // therefore reported with a beep, while the flow file still counts as created.
  st.fs.fail_at(FsStep::kRemove, 1, EACCES);
  EXPECT_EQ(st.run("P246/802\rNn", {"-p"}), 0);
  EXPECT_TRUE(said("00f60322.bsy: Permission denied\n"));
  EXPECT_TRUE(said("00f60322.flo - created in the C:\\MAIL\\Outbound directory."));
  EXPECT_EQ(st.beeps(), 1);
}

TEST_F(PollMaker, AFlowFileThatCannotBeMadeStopsTheRun) {
  // The flag is taken before the temporary file fails, so the empty directory also shows that it
  // was released.
  st.fs.fail_at(FsStep::kCreateTemp, 1, ENOSPC);
  EXPECT_EQ(st.run("P246/802\rNx", {"-p"}), 0);
  EXPECT_TRUE(said("No space left on device"));
  EXPECT_TRUE(said("\nFile creation failure! Press ENTER to continue "));
  EXPECT_TRUE(outbound_names().empty());

  // A real failure this time: the planned one was for call 1, and the count runs on across runs.
  // The message names the file by its host path.
  fs::remove_all(outbound());
  EXPECT_EQ(st.run("P246/802\rNx", {"-p"}), 0);
  EXPECT_TRUE(said("/C/MAIL/Outbound/00f60322.flo"));
  EXPECT_TRUE(said("\nFile creation failure! Press ENTER to continue "));
}

TEST_F(PollMaker, ARequestFileThatCannotBeOpenedIsNamed) {
  st.fs.fail_at(FsStep::kCreateTemp, 1, EACCES);  // the request file, before the flow file
  EXPECT_EQ(st.run("R246/802\rNFILES\r", {"-p"}), 0);
  // The failed request is named by its DOS path. The flow file is not made after it, or the mailer
  // would find a plain poll in place of the request.
  EXPECT_TRUE(said("\n\nC:\\MAIL\\Outbound\\00f60322.req open failed!\n"));
  EXPECT_TRUE(said("Permission denied"));
  EXPECT_TRUE(outbound_names().empty());
}

// The mailer sees both or neither: a flow file that fails takes back the
// request written just before it.
TEST_F(PollMaker, AFailedFlowFileTakesBackItsRequest) {
  for (bool old_request : {false, true}) {
    SCOPED_TRACE(old_request);
    fs::remove_all(outbound());
    fs::create_directories(outbound());
    if (old_request) st.write("Outbound/00f60322.req", "OLDFILE\r\n");
    // The request's temporary file is the run's first and the flow file's is the second, so + 2
    // hits the flow file. Counting from the calls already made keeps this right on the loop's
    // second pass.
    st.fs.fail_at(FsStep::kCreateTemp, st.fs.calls(FsStep::kCreateTemp) + 2, ENOSPC);
    EXPECT_EQ(st.run("R246/802\rNFILES\rx", {"-p"}), 0);
    EXPECT_TRUE(said("No space left on device"));
    EXPECT_TRUE(said("\nFile creation failure! Press ENTER to continue "));
    EXPECT_FALSE(said("created in"));
    // A .req that was there before gets its old text back, without the FILES line; a new one is
    // removed.
    if (old_request) {
      EXPECT_EQ(outbound_names(), std::vector<std::string>{"00f60322.req"});
      EXPECT_EQ(flow("00f60322.req"), "OLDFILE\r\n");
    } else {
      EXPECT_TRUE(outbound_names().empty());
    }
  }
}

// A file written whose directory cannot be synced is not "created": it is
// put back as it was.
TEST_F(PollMaker, AFlowFileWhoseDirectoryCannotBeSyncedIsPutBack) {
  drive_file("FILES/A.ZIP");
  for (const bool old_flow : {false, true}) {
    SCOPED_TRACE(old_flow);
    fs::remove_all(outbound());
    fs::create_directories(outbound());
    if (old_flow) st.write("Outbound/00f60322.flo", "^C:\\OLD.ZIP\r\n");
    // The run's first directory sync follows the rename of the flow file, so the new text is
    // already in place when it fails. It has to be undone: the old text comes back, or the new
    // file goes.
    st.fs.fail_at(FsStep::kSyncDir, st.fs.calls(FsStep::kSyncDir) + 1, EIO);
    EXPECT_EQ(st.run("S246/802\rN\rC:\\FILES\\A.ZIP\rx", {"-p"}), 0);
    EXPECT_TRUE(said("could not be flushed to disk: Input/output error")) << st.transcript();
    EXPECT_TRUE(said("\nFile creation failure! Press ENTER to continue "));
    EXPECT_FALSE(said("created in"));
    if (old_flow) {
      EXPECT_EQ(outbound_names(), std::vector<std::string>{"00f60322.flo"});
      EXPECT_EQ(flow("00f60322.flo"), "^C:\\OLD.ZIP\r\n");
    } else {
      EXPECT_TRUE(outbound_names().empty());
    }
  }
}

// An outbound file that is a symbolic link is never written through, nor
// replaced: the run says so and writes nothing.
TEST_F(PollMaker, AnOutboundFileThatIsALinkIsRefused) {
  drive_file("FILES/A.ZIP");
  const struct {
    const char* keys;
    const char* link;
    const char* said;
  } cases[] = {
      {"P246/802\rNx", "00f60322.flo", "\nFile creation failure! Press ENTER to continue "},
      {"P246/802\rCx", "00f60322.clo", "\nFile creation failure! Press ENTER to continue "},
      {"S246/802\rN\rC:\\FILES\\A.ZIP\rx", "00f60322.flo",
       "\nFile creation failure! Press ENTER to continue "},
      {"R246/802\rNFILES\r", "00f60322.req", "\n\nC:\\MAIL\\Outbound\\00f60322.req open failed!\n"},
  };
  // The links point at the station's own settings, so a write through one would show as a change
  // in this text.
  const std::string zut = st.read("Zut.Cfg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    // remove_all deletes a link itself and does not follow it, so clearing the directory leaves
    // Zut.Cfg alone.
    fs::remove_all(outbound());
    fs::create_directories(outbound());
    fs::create_symlink(st.dir() + "/Zut.Cfg", outbound() + "/" + c.link);
    EXPECT_EQ(st.run(c.keys, {"-p"}), 0);
    EXPECT_TRUE(said("cannot write " + outbound() + "/" + c.link + ": it is a symbolic link"))
        << st.transcript();
    EXPECT_TRUE(said(c.said));
    EXPECT_FALSE(said("created in"));
    EXPECT_EQ(st.read("Zut.Cfg"), zut);
    EXPECT_EQ(outbound_names(), std::vector<std::string>{c.link});
    EXPECT_TRUE(fs::is_symlink(outbound() + "/" + c.link));
  }
}

// Every outbound file reaches the disk before "created" is said: written
// whole to a temporary file (a name no mailer looks at), synced, renamed
// into place, its directory synced; a changed file keeps its mode and
// group, and its old lines.
TEST_F(PollMaker, OutboundFilesAreSyncedWholeBeforeTheyAreCreated) {
  drive_file("FILES/A.ZIP");
  st.write("Outbound/00f60322.flo", "^C:\\OLD.ZIP\r\n");
  const std::string flo = outbound() + "/00f60322.flo";
  const bool root = ::geteuid() == 0;
  // An ordinary user cannot give a file to a group they do not belong to, so the group is checked
  // under root alone. The -1 leaves the owner unchanged.
  if (root) {
    ASSERT_EQ(::chown(flo.c_str(), static_cast<uid_t>(-1), 65534), 0);
  }
  ASSERT_EQ(::chmod(flo.c_str(), 0660), 0);
  std::vector<std::string> steps;
  st.fs.on_call = [&](FsStep step, const std::string& path) {
    // Looking names up is no step of the writes.
    if (step == FsStep::kListDir || path.rfind(outbound(), 0) != 0) return;
    std::string name = path.substr(outbound().size());
    if (name.rfind("/.dezaziv-", 0) == 0) {
      // Position 2 is past the slash and the leading dot; a further dot would start an extension.
      EXPECT_EQ(name.find('.', 2), std::string::npos) << name;  // no extension at all
      name = "/temp";
    }
    steps.push_back(std::string(test::step_name(step)) + " " + (name.empty() ? "/" : name));
  };
  EXPECT_EQ(st.run("R246/802\rNFILES\rn", {"-p"}), 0);
  // The temporary file is read back after closing, before the rename gives it its real name. A new
  // file has no old mode to take over, so copy_mode is not among its steps.
  const std::vector<std::string> expected{
      "create_new /00f60322.bsy",
      // the new request file
      "create_temp /", "write /temp", "sync /temp", "close /temp", "read_file /temp",
      "rename /00f60322.req", "sync_dir /",
      // the flow file is there: it stays as it is
      "read_file /00f60322.flo", "remove /00f60322.bsy", "sync_dir /"};
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(said("00f60322.req - created in the C:\\MAIL\\Outbound directory."));

  steps.clear();
  EXPECT_EQ(st.run("S246/802\rN\rC:\\FILES\\A.ZIP\rn", {"-p"}), 0);
  // The old text is read first and written out again with the new line behind it, so the real name
  // never shows half a file. The mode is copied before the sync, so one sync covers text and mode.
  const std::vector<std::string> changed{"create_new /00f60322.bsy",
                                         "read_file /00f60322.flo",
                                         "create_temp /",
                                         "write /temp",
                                         "copy_mode /temp",
                                         "sync /temp",
                                         "close /temp",
                                         "read_file /temp",
                                         "rename /00f60322.flo",
                                         "sync_dir /",
                                         "remove /00f60322.bsy",
                                         "sync_dir /"};
  EXPECT_EQ(steps, changed);
  EXPECT_EQ(flow("00f60322.flo"), "^C:\\OLD.ZIP\r\nC:\\FILES\\A.ZIP\r\n");
  // The rename put another file under this name, so the old mode and group are there only if they
  // were carried over.
  struct stat after;
  ASSERT_EQ(::stat(flo.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0660u);
  if (root) {
    EXPECT_EQ(after.st_gid, 65534u);
  }
}

}  // namespace
}  // namespace dz
