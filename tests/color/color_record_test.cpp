/*
 * Checks the search for the color record in a menu program's image and the reading and writing of
 * its fields. The record takes 48 bytes: the marker "AttribData:" with its NUL makes 12, and nine
 * text fields of four bytes follow. find_color_record gives the offset that ColorImage is built
 * on, and ColorImage reaches the single fields from there. Since images may be cut anywhere, a
 * record is accepted only when all 48 bytes are present.
 */
#include "color/color_record.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "color/menu_program_fixture.hpp"

namespace dz {
namespace {

using test::menu_program;
using test::record_bytes;

TEST(FindColorRecord, OnlyAnExactMarkerWithItsWholeRecordFromByte13000On) {
  const std::string record = record_bytes();
  std::string wrong_case = record;
  wrong_case[0] = 'a';
  std::string no_nul = record;
  // Index 11 is the NUL behind the colon, which belongs to the marker.
  no_nul[11] = ' ';
  struct Case {
    const char* what;
    std::string image;
    std::optional<std::size_t> found;
  } cases[] = {
      {"at 13000", menu_program(13000), 13000},
      {"at 13001", menu_program(13001), 13001},
      {"before 13000", menu_program(12000), std::nullopt},
      {"straddling 13000", menu_program(12995), std::nullopt},
      {"other letter case", menu_program(13500, 14336, wrong_case), std::nullopt},
      {"a blank after the colon", menu_program(13500, 14336, no_nul), std::nullopt},
      {"record ends at the end of the file", menu_program(14336 - 48), 14336 - 48},
      {"record cut by one byte", menu_program(14336 - 48).substr(0, 14336 - 1), std::nullopt},
      {"only the marker left", menu_program(14336 - 48).substr(0, 14336 - 36), std::nullopt},
      {"image shorter than 13000", menu_program(100, 12000), std::nullopt},
      {"empty image", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_color_record(c.image), c.found) << c.what;
  }
}

TEST(FindColorRecord, FirstMarkerWins) {
  std::string image = menu_program(13200);
  // The explicit length keeps the NUL in the string. This marker is complete but starts at 12994,
  // so the search must pass over it to the one at 13200.
  image.replace(13000 - 6, 12, std::string("AttribData:\0", 12));  // starts before 13000
  std::string other = record_bytes();
  other.replace(12, 4, "9  \0");
  image.replace(13600, other.size(), other);
  EXPECT_EQ(find_color_record(image), 13200u);
}

TEST(FindColorRecord, EveryCutOfAnImageLoadsWithoutAFault) {
  const std::string full = menu_program(13000, 13100);
  for (std::size_t len = 0; len <= full.size(); ++len) {
    const std::string cut = full.substr(0, len);
    // The record runs from 13000 to 13047, so 13048 is the shortest length that holds it.
    const std::optional<std::size_t> at = find_color_record(cut);
    ASSERT_EQ(at.has_value(), len >= 13048) << len;
    if (!at) continue;
    // Reading may run from the last field to the end of the image.
    const MenuColors colors = ColorImage(cut, *at).colors(3);
    EXPECT_EQ(colors.selector, 11) << len;
  }
}

TEST(ReadField, AsAtolReadsIt) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL bytes inside the strings; a plain literal would end at the first
  // one.
  struct Case {
    std::string bytes;
    int value;
  } cases[] = {
      {"7  \0"s, 7},
      {"12 \0"s, 12},
      {"200\0"s, 200},
      {"-1 \0"s, -1},
      {"+3 \0"s, 3},
      {"  5\0"s, 5},
      {"\t\n9 "s, 9},
      {"abc\0"s, 0},
      {"- 4\0"s, 0},
      {"1 2\0"s, 1},
      {"1234"s, 1234},               // the fourth byte is a digit: atol reads on
      {"12345678901234"s, INT_MAX},  // clamped
      {"-99999999999"s, INT_MIN},
      {"42"s, 42},  // digits up to the end of the image
      {"   "s, 0},
      {""s, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_field(c.bytes, 0), c.value) << '"' << c.bytes << '"';
  }
}

TEST(WriteField, ThreeBytesLeftJustifiedAndTheFourthKept) {
  struct Case {
    const char* before;
    int value;
    const char* after;
  } cases[] = {
      {"7  X", 12, "12 X"}, {"12 X", 7, "7  X"}, {"abcX", 0, "0  X"},
      {"200X", 15, "15 X"}, {"-1 X", 9, "9  X"},
  };
  // The blanks wipe what is left of a longer number: 15 written over 200 gives "15 " and not 150.
  for (const Case& c : cases) {
    std::string image = std::string("<<") + c.before + ">>";
    write_field(image, 2, c.value);
    EXPECT_EQ(image, std::string("<<") + c.after + ">>") << c.before << " <- " << c.value;
    EXPECT_EQ(read_field(image, 2), c.value);
  }
}

// The fields are grouped by item and then by menu, so the offset is 12 + 4 * (3 * item + menu - 1)
// with background, foreground and selector as 0, 1 and 2. For the selector of menu 2 that is 12 +
// 4 * 7 = 40.
TEST(ColorImage, EachColorLivesInItsOwnField) {
  struct Case {
    int menu;
    ColorItem item;
    std::size_t offset;
  } cases[] = {
      {1, ColorItem::kBackground, 12}, {2, ColorItem::kBackground, 16},
      {3, ColorItem::kBackground, 20}, {1, ColorItem::kForeground, 24},
      {2, ColorItem::kForeground, 28}, {3, ColorItem::kForeground, 32},
      {1, ColorItem::kSelector, 36},   {2, ColorItem::kSelector, 40},
      {3, ColorItem::kSelector, 44},
  };
  const std::string original = menu_program(13300);
  for (const Case& c : cases) {
    ColorImage image(original, 13300);
    image.store(c.menu, c.item, 13);
    std::string expected = original;
    expected.replace(13300 + c.offset, 3, "13 ");
    // Comparing the whole image also catches a write that lands outside the field.
    EXPECT_EQ(image.bytes(), expected) << "menu " << c.menu << " offset " << c.offset;
    const MenuColors colors = image.colors(c.menu);
    const int stored = c.item == ColorItem::kBackground   ? colors.background
                       : c.item == ColorItem::kForeground ? colors.foreground
                                                          : colors.selector;
    EXPECT_EQ(stored, 13);
  }
}

}  // namespace
}  // namespace dz
