#include "station/area_catalogue.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

using Entries = std::vector<CatalogueEntry>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Entries as (path, option) pairs, which GoogleTest compares and prints.
Pairs pairs(const Entries& entries) {
  Pairs p;
  for (const CatalogueEntry& e : entries) p.emplace_back(e.path, e.msglim);
  return p;
}

TEST(ParseCatalogue, OneLineEach) {
  struct Case {
    std::string_view text;
    Pairs entries;
  };
  const Case cases[] = {
      {"echoarea FIDO C:\\MAIL\\FIDO -$m200 1:2/3\n", {{"C:\\MAIL\\FIDO", "-$M200"}}},
      {"EchoArea NET C:\\MAIL\\NET\r\n", {{"C:\\MAIL\\NET", "n/a"}}},
      {"EchoArea NET C:\\MAIL\\NET", {{"C:\\MAIL\\NET", "n/a"}}},
      {"EchoArea X C:\\MAIL\\X -$\n", {{"C:\\MAIL\\X", "-$"}}},
      {"EchoArea X C:\\MAIL\\X -$\r\n", {{"C:\\MAIL\\X", "-$"}}},
      {"EchoArea NOCOLON \\MAIL\\NOCOLON -$m50\n", {}},
      // Without a drive letter the first colon found elsewhere starts the entry.
      {"EchoArea REL MAIL\\REL -$m50 1:2/3\n", {{"1:2/3", "n/a"}}},
      {"EchoArea L C:\\MAIL\\L -$m12345678 2:250/1\n", {{"C:\\MAIL\\L", "-$M1234"}}},
      {"EchoArea L C:\\MAIL\\L -$m1234\n", {{"C:\\MAIL\\L", "-$M1234"}}},
      {"EchoArea L C:\\MAIL\\L -$m123\n", {{"C:\\MAIL\\L", "-$M123"}}},
      // Only a blank ends the path and the option, a tab does not.
      {"EchoArea T\tC:\\MAIL\\T\t-$m5\n", {{"C:\\MAIL\\T\t-$M5", "-$M5"}}},
      {"EchoArea T C:\\a-$b\\x y\n", {{"C:\\a-$B\\X", "-$B\\X"}}},
      {"EchoArea S C:\\MAIL\\S -$m5 -$m9\n", {{"C:\\MAIL\\S", "-$M5"}}},
      {" EchoArea X C:\\MAIL\\X\n;EchoArea Y C:\\MAIL\\Y\nNetArea N C:\\MAIL\\N\n", {}},
      {"EchoAreaX C:\\MAIL\\X\n", {{"C:\\MAIL\\X", "n/a"}}},
      // A blank before the colon gives an empty path.
      {"EchoArea X  :\\MAIL\\X\n", {{"", "n/a"}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(pairs(parse_catalogue(c.text)), c.entries) << c.text;
}

TEST(ParseCatalogue, FileOrderEveryLineOnceUpToCtrlZ) {
  const std::string_view text =
      "; Squish.Cfg\r\n"
      "EchoArea A C:\\MAIL\\Msg\\A -$m100 2:250/100\r\n"
      "\r\n"
      "ECHOAREA B C:\\MAIL\\Msg\\B\r\n"
      "EchoArea C C:\\MAIL\\Msg\\C -$s\x1a"
      "EchoArea D C:\\MAIL\\Msg\\D\r\n";
  EXPECT_EQ(pairs(parse_catalogue(text)), (Pairs{{"C:\\MAIL\\Msg\\A", "-$M100"},
                                                 {"C:\\MAIL\\Msg\\B", "n/a"},
                                                 {"C:\\MAIL\\Msg\\C", "-$S"}}));
}

TEST(ParseCatalogue, LongLinesAndPathsWholeAndNoCountLimit) {
  const std::string long_path = "C:\\" + std::string(300, 'P');
  std::string text = "EchoArea LONG " + long_path + " " + std::string(400, ' ') + "-$m7 1:2/3\n";
  for (int i = 0; i < 150; ++i)
    text += "EchoArea A" + std::to_string(i) + " C:\\M\\A" + std::to_string(i) + "\n";
  const Entries entries = parse_catalogue(text);
  ASSERT_EQ(entries.size(), 151u);
  EXPECT_EQ(entries[0].path, long_path);
  EXPECT_EQ(entries[0].msglim, "-$M7");
  EXPECT_EQ(entries[150].path, "C:\\M\\A149");
}

const Entries kTwo = {{"C:\\MAIL\\Msg\\FIDO", "-$M200"}, {"C:\\MAIL\\Msg\\FIDOTEST", "n/a"}};

TEST(MaintenanceBlock, TwoAreas) {
  EXPECT_EQ(maintenance_block(kTwo, "C:\\MAIL\\Msg", false, "\n"),
            R"(:sqp
cls
SQPack  C:\MAIL\Msg\FIDO
SQPack  C:\MAIL\Msg\FIDOTEST
echo.
PAUSE
goto sqmnt
REM  for SQInfo (structural information) on all message areas *
:sqi
cls
SQInfo C:\MAIL\Msg\FIDO -q
SQInfo C:\MAIL\Msg\FIDOTEST -q
PAUSE
goto sqmnt
REM  for SQFix (fixing) all message areas * lastread pointer will be lost!
:sqf
cls
SQFix C:\MAIL\Msg\FIDO
SQFix C:\MAIL\Msg\FIDOTEST
echo.
if not exist C:\MAIL\Msg\*.XX? goto keepem
echo Delete bad area (*.XX?) msg files? n/y
DAZUV N2 Y1
if errorlevel 2 goto keepem
echo.
echo Deleting *.XX? files .. Standby ..
Del C:\MAIL\Msg\*.XX?
:keepem
PAUSE
goto sqmnt
REM  for SQREIDX (fixing) all message areas * Index structure
:sqr
cls
SQReidx C:\MAIL\Msg\FIDO
SQReidx C:\MAIL\Msg\FIDOTEST
PAUSE
goto sqmnt
REM  for SQSET (setting) squish msg areas *
:sqs
cls
SQSet C:\MAIL\Msg\FIDO
SQSet C:\MAIL\Msg\FIDOTEST
echo.
echo SQSet operation(s) complete. Please run SQPack
PAUSE
goto sqmnt
)");
}

TEST(MaintenanceBlock, NoAreasInCrLf) {
  EXPECT_EQ(maintenance_block({}, "D:\\FIDO\\Msg", false, "\r\n"),
            ":sqp\r\ncls\r\necho.\r\nPAUSE\r\ngoto sqmnt\r\n"
            "REM  for SQInfo (structural information) on all message areas *\r\n:sqi\r\ncls\r\n"
            "PAUSE\r\ngoto sqmnt\r\n"
            "REM  for SQFix (fixing) all message areas * lastread pointer will be lost!\r\n"
            ":sqf\r\ncls\r\necho.\r\n"
            "if not exist D:\\FIDO\\Msg\\*.XX? goto keepem\r\n"
            "echo Delete bad area (*.XX?) msg files? n/y\r\nDAZUV N2 Y1\r\n"
            "if errorlevel 2 goto keepem\r\necho.\r\necho Deleting *.XX? files .. Standby ..\r\n"
            "Del D:\\FIDO\\Msg\\*.XX?\r\n:keepem\r\nPAUSE\r\ngoto sqmnt\r\n"
            "REM  for SQREIDX (fixing) all message areas * Index structure\r\n:sqr\r\ncls\r\n"
            "PAUSE\r\ngoto sqmnt\r\n"
            "REM  for SQSET (setting) squish msg areas *\r\n:sqs\r\ncls\r\n"
            "echo.\r\necho SQSet operation(s) complete. Please run SQPack\r\nPAUSE\r\n"
            "goto sqmnt\r\n");
}

TEST(MaintenanceBlock, Os2NamesWithTheSameLayout) {
  const std::string dos = maintenance_block(kTwo, "C:\\MAIL\\Msg", false, "\n");
  std::string expected = dos;
  const std::pair<std::string_view, std::string_view> renames[] = {{"SQPack  C:", "SQPackP  C:"},
                                                                   {"SQInfo C:", "SQInfoP C:"},
                                                                   {"SQFix C:", "SQFixP C:"},
                                                                   {"SQReidx C:", "SQReidxP C:"},
                                                                   {"SQSet C:", "SQSetP C:"}};
  for (const auto& [from, to] : renames) {
    for (std::size_t at = expected.find(from); at != std::string::npos;
         at = expected.find(from, at + to.size())) {
      expected.replace(at, from.size(), to);
    }
  }
  EXPECT_NE(expected, dos);
  EXPECT_EQ(maintenance_block(kTwo, "C:\\MAIL\\Msg", true, "\n"), expected);
}

}  // namespace
}  // namespace dz
