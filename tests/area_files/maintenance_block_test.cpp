/*
 * Checks the text that maintenance_block builds for MAIL.BAT from a catalogue of areas, a pattern
 * for bad-area files, a switch for the OS/2 tool names and a line ending. The results are compared
 * whole, so a changed blank or a moved line fails a test. The DOS layout is spelled out once with
 * areas and once without, and the OS/2 text is derived from the DOS one.
 */
#include "area_files/maintenance_block.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

// Of each entry only the path reaches the expected text; the limits "-$M200" and "n/a" appear
// nowhere in it.
const AreaCatalogue kTwo = {{"FIDO", "C:\\MAIL\\Msg\\FIDO", "-$M200"},
                            {"FIDOTEST", "C:\\MAIL\\Msg\\FIDOTEST", "n/a"}};

TEST(MaintenanceBlock, TwoAreas) {
  // Each of the five sections has one tool line per area, in catalogue order. The pattern goes
  // into both the "if not exist" and the "Del" line. In a batch file "if errorlevel 2" holds for 2
  // and above, so an exit code of 1 goes on to the deletion. The raw string opens directly with
  // :sqp and ends with a line end, as the block must.
  EXPECT_EQ(maintenance_block(kTwo, "C:\\MAIL\\Msg\\*.XX?", false, "\n"),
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
  // Without areas the tool lines drop out, but labels, prompts and the deletion of bad-area files
  // stay, so every goto in the block that names keepem still finds its label. The folder can come
  // only from the pattern argument here.
  EXPECT_EQ(maintenance_block({}, "D:\\FIDO\\Msg\\*.XX?", false, "\r\n"),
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
  const std::string dos = maintenance_block(kTwo, "C:\\MAIL\\Msg\\*.XX?", false, "\n");
  std::string expected = dos;
  // The drive is part of each search text so that only command lines match: "SQFix
  // C:\MAIL\Msg\FIDO" becomes "SQFixP C:\MAIL\Msg\FIDO", while "REM  for SQFix (fixing)" and
  // "Please run SQPack" keep their names.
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
  // Guards the derivation itself: if no search text matched any more, the last check would compare
  // against the plain DOS block.
  EXPECT_NE(expected, dos);
  EXPECT_EQ(maintenance_block(kTwo, "C:\\MAIL\\Msg\\*.XX?", true, "\n"), expected);
}

}  // namespace
}  // namespace dz
