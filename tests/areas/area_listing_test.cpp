/*
 * Checks the area listing at two levels: the row and end-prompt rules called directly, then whole
 * runs of the program compared with a listing built here. For the runs, squish_with() makes a
 * Squish.Cfg with a given number of areas, listing() composes the text expected for it, and the
 * key script must hold one key for each wait. The comparison starts at the header, which every
 * mode shows before its rows.
 */
#include "areas/area_listing.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/station_fixture.hpp"

namespace dz {
namespace {

using test::StationFixture;

// The glyphs of the listing as the transcript shows them (UTF-8).
const std::string kDiamond = "\xE2\x99\xA6";
const std::string kHeader =
    "\n    #  EchoName  *  actual name may exceed 8 characters\n"
    "\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80"
    "\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80"
    "\xE2\x94\x80      Static limit\n";
// A pause ends with its own line ends, so the next row follows directly; the end prompt has none,
// and listing() adds the last one.
const std::string kPause = "\nPress ENTER to continue .. \n\n";
const std::string kEndPrompt = "\nEnd of listing .. press ENTER ";

// The index counts from 0 and the row shows it plus 1, so index 2 prints as 3. The row starts with
// the raw byte 0x04, which the transcript turns into the diamond. A path without a separator
// leaves the base column blank.
TEST(ListingRow, Columns) {
  struct Case {
    std::size_t index;
    CatalogueEntry area;
    std::string row;
  } cases[] = {
      {2, {"FIDO", "C:\\MAIL\\FIDO", "-$M200"}, "\x04   3  FIDO             -$M200\n"},
      {0, {"NET", "C:\\MAIL\\NET", "n/a"}, "\x04   1  NET              n/a\n"},
      {99, {"X", "NOPATH", "-$"}, "\x04 100                   -$\n"},
      {9, {"L", "C:\\MAIL\\Msg\\FIFTEEN_COLUMNS", "-$M5"}, "\x04  10  FIFTEEN_COLUMNS  -$M5\n"},
      // A longer base name is shown whole and pushes the option right.
      {999,
       {"L", "C:\\M\\A_BASE_NAME_OF_20_CH", "-$M5"},
       "\x04 1000  A_BASE_NAME_OF_20_CH  -$M5\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(listing_row(c.index, c.area, StationForm::kDos), c.row) << c.area.path;
  }
}

// In the DOS form only a backslash separates, so C:/MAIL/FIDO yields an empty base column there,
// while the host form takes the base after a slash or a backslash.
TEST(ListingRow, OnAHostFormStationTheBaseFollowsEitherSeparator) {
  struct Case {
    CatalogueEntry area;
    StationForm form;
    std::string row;
  } cases[] = {
      {{"FIDO", "/srv/fido/Msg/FIDO", "-$M200"},
       StationForm::kHost,
       "\x04   1  FIDO             -$M200\n"},
      {{"OLD", "C:\\MAIL\\Msg\\OLD", "-$M200"},
       StationForm::kHost,
       "\x04   1  OLD              -$M200\n"},
      {{"X", "NOPATH", "-$"}, StationForm::kHost, "\x04   1                   -$\n"},
      // The DOS form shows what it always showed.
      {{"FIDO", "C:/MAIL/FIDO", "-$M200"},
       StationForm::kDos,
       "\x04   1                   -$M200\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(listing_row(0, c.area, c.form), c.row) << c.area.path;
}

TEST(ListingRules, EndPromptAlwaysInTheListElseAboveTenAreas) {
  for (ListingMode mode : {ListingMode::kLimits, ListingMode::kAdd, ListingMode::kRemove}) {
    EXPECT_FALSE(end_prompt_wanted(mode, 0));
    EXPECT_FALSE(end_prompt_wanted(mode, 10));
    EXPECT_TRUE(end_prompt_wanted(mode, 11));
  }
  EXPECT_TRUE(end_prompt_wanted(ListingMode::kList, 0));
  EXPECT_TRUE(end_prompt_wanted(ListingMode::kList, 10));
}

// A Squish.Cfg with count echo areas AREA1, AREA2, ... and a NetArea line.
std::string squish_with(std::size_t count) {
  // The NetArea line must take no row and no number: AREA1 is still listed as 1.
  std::string text = "; generated\r\nNetArea NETMAIL C:\\MAIL\\Msg\\Netmail -$\r\n";
  for (std::size_t i = 1; i <= count; ++i) {
    text += "EchoArea  AREA" + std::to_string(i) + "  C:\\MAIL\\Msg\\AREA" + std::to_string(i) +
            "  -$m" + std::to_string(i) + "  2:250/0\r\n";
  }
  return text;
}

// Builds the row without listing_row(), so a fault there cannot hide in the expected text. The
// option is written -$M although squish_with() writes -$m, as the listing shows it in capitals.
std::string row_of(std::size_t n) {
  char row[64];
  std::snprintf(row, sizeof row, " %3zu  %-15s  -$M%zu\n", n, ("AREA" + std::to_string(n)).c_str(),
                n);
  return kDiamond + row;
}

// The listing of squish_with(count), with pauses after the given rows.
std::string listing(std::size_t count, const std::vector<std::size_t>& pauses, bool end_prompt) {
  std::string text = kHeader;
  // The row numbers in pauses must ascend, as only the next one is compared.
  for (std::size_t n = 1, p = 0; n <= count; ++n) {
    text += row_of(n);
    if (p < pauses.size() && pauses[p] == n) {
      text += kPause;
      ++p;
    }
  }
  if (end_prompt) text += kEndPrompt;
  return text + "\n";
}

// A pause comes only when another row follows a full page: 16 areas give none, 17 give one after
// row 16, and 31 fill the second page exactly, so the pause after row 31 first appears with 32.
TEST(AreaListingJob, PagesOfSixteenThenFifteenRows) {
  struct Case {
    const char* arg;
    std::size_t count;
    std::vector<std::size_t> pauses;
    bool end_prompt;
  } cases[] = {
      {"-l", 16, {}, true},
      {"-l", 17, {16}, true},
      {"-l", 31, {16}, true},
      {"-l", 32, {16, 31}, true},
      {"-l", 120, {16, 31, 46, 61, 76, 91, 106}, true},  // no cap at 100 areas
      {"-a", 10, {}, false},
      {"-a", 11, {}, true},
      {"-s", 10, {}, false},
      {"-s", 11, {}, true},
  };
  for (const Case& c : cases) {
    StationFixture st;
    st.write("Squish.Cfg", squish_with(c.count));
    // A key for the -s introduction, each pause and the end prompt; then an
    // empty line ends the entry that follows in -a and -s.
    const std::string arg = c.arg;
    // With -s and 11 areas this makes 2 keys: one for the introduction, one for the end prompt.
    const std::size_t waits = c.pauses.size() + (c.end_prompt ? 1 : 0) + (arg == "-s" ? 1 : 0);
    EXPECT_EQ(st.run(std::string(waits, ' ') + "\r", {arg}), 0) << arg << " " << c.count;
    const std::string want = listing(c.count, c.pauses, c.end_prompt);
    const std::string& t = st.transcript();
    const std::size_t at = t.find(kHeader);
    ASSERT_NE(at, std::string::npos) << t;
    EXPECT_EQ(t.substr(at, want.size()), want) << arg << " " << c.count;
    if (arg == "-l") {
      EXPECT_EQ(t.size(), at + want.size()) << "the list job ends after its list";
    }
  }
}

TEST(AreaListingJob, TheSampleStation) {
  StationFixture st;
  EXPECT_EQ(st.run(" ", {"-l"}), 0);
  EXPECT_EQ(st.transcript(), "ZEVAVARE v1.07 - FidoNet station utilities\n" + kHeader + kDiamond +
                                 "   1  FIDONEWS         -$M200\n" + kDiamond +
                                 "   2  NET_DEV          -$M200\n" + kDiamond +
                                 "   3  LOCAL_CH         -$M100\n" + kDiamond +
                                 "   4  ZUT_SUPP         -$M50\n" + kEndPrompt + "\n");
}

// A missing Squish.Cfg is reported, yet the header and end prompt still follow and the exit code
// stays 0.
TEST(AreaListingJob, NoSquishCfgGivesAccessFailureAndAnEmptyList) {
  StationFixture st;
  std::remove((st.dir() + "/Squish.Cfg").c_str());
  EXPECT_EQ(st.run(" ", {"-l"}), 0);
  EXPECT_EQ(st.transcript(),
            "ZEVAVARE v1.07 - FidoNet station utilities\n"
            "\nAccess Failure!\n" +
                kHeader + kEndPrompt + "\n");
}

// The space answers the introduction; four areas bring no end prompt, so the Enter goes to the
// number entry and ends it.
TEST(AreaListingJob, LimitsModeIntroductionComesFirst) {
  StationFixture st;
  EXPECT_EQ(st.run(" \r", {"-s"}), 0);
  EXPECT_EQ(st.transcript().substr(0, st.transcript().find(kHeader)),
            "ZIVORUVA v1.07 - FidoNet station utilities\n"
            "\nCAREFULLY!  Record the area number of the area(s) for which you wish to\n"
            "set a static message limit. You will be asked to supply the number of the\n"
            "area and the maximum number of messages. A '0' leaves the area unbounded.\n"
            "\nPress ENTER to continue .. ");
}

}  // namespace
}  // namespace dz
