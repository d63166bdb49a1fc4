/*
 * Checks the code page table and the functions built on it: the way back from a glyph to its byte,
 * the UTF-8 encoder, and the output of one screen byte as UTF-8 or as a raw byte. The table tests
 * come first because the later ones take their expected values from it or rely on its entries
 * being distinct. The last test covers the codeset names that count as UTF-8.
 */
#include "platform/cp437.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dz {
namespace {

// Checked by the compiler, which also forces the table to stay a constant expression.
static_assert(kCp437[0xC4] == 0x2500);
static_assert(kCp437['A'] == U'A');

TEST(Cp437Test, CodePoints) {
  struct Case {
    int byte;
    char32_t cp;
  };
  // Bytes below 0x20 map to their picture glyphs and not to control codes: 0x0A is a glyph here,
  // no line feed. Byte 0 is shown as a blank.
  const Case cases[] = {
      {0x00, 0x0020}, {0x01, 0x263A}, {0x04, 0x2666}, {0x07, 0x2022}, {0x0A, 0x25D9},
      {0x0D, 0x266A}, {0x10, 0x25BA}, {0x1A, 0x2192}, {0x1B, 0x2190}, {0x1F, 0x25BC},
      {0x20, 0x0020}, {0x41, 0x0041}, {0x7E, 0x007E}, {0x7F, 0x2302}, {0x80, 0x00C7},
      {0x82, 0x00E9}, {0x9E, 0x20A7}, {0xB0, 0x2591}, {0xB3, 0x2502}, {0xBA, 0x2551},
      {0xC4, 0x2500}, {0xC9, 0x2554}, {0xCD, 0x2550}, {0xDA, 0x250C}, {0xDB, 0x2588},
      {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xF9, 0x2219}, {0xFA, 0x00B7}, {0xFE, 0x25A0},
      {0xFF, 0x00A0},
  };
  for (const Case& c : cases) EXPECT_EQ(kCp437[c.byte], c.cp) << std::hex << c.byte;
}

TEST(Cp437Test, EveryByteButNulHasItsOwnGlyph) {
  // Byte 0 is left out because it shares the blank with 0x20; the other 255 entries must differ,
  // or the way back would be ambiguous.
  std::set<char32_t> seen(kCp437.begin() + 1, kCp437.end());
  EXPECT_EQ(seen.size(), 255u);
}

TEST(Cp437Test, HighBytesComeBackFromTheirGlyphs) {
  for (int b = 0x80; b <= 0xFF; ++b) EXPECT_EQ(cp437_high_byte(kCp437[b]), b) << std::hex << b;
  // 0 means that no high byte has this glyph, which cannot clash with a real result of 0x80 to
  // 0xFF.
  EXPECT_EQ(cp437_high_byte(U'A'), 0);
  EXPECT_EQ(cp437_high_byte(0x263A), 0);  // a glyph of the control range is no high byte
  EXPECT_EQ(cp437_high_byte(0x20AC), 0);  // the euro sign is not in the code page
}

TEST(Cp437Test, Utf8Encoding) {
  struct Case {
    char32_t cp;
    std::string utf8;
  };
  // One case for each UTF-8 length, from one byte to four.
  const Case cases[] = {
      {U'A', "A"},
      {0x00E9, "\xC3\xA9"},
      {0x2500, "\xE2\x94\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    // The leading x shows that the function appends and does not overwrite.
    std::string out = "x";
    append_utf8(out, c.cp);
    EXPECT_EQ(out, "x" + c.utf8);
  }
}

TEST(Cp437Test, GlyphsInUtf8AndInRawBytes) {
  struct Case {
    int byte;
    std::string utf8;
    std::string raw;
  };
  const Case cases[] = {
      {0x00, " ", " "},
      {0x04, "\xE2\x99\xA6", "*"},
      {0x1B, "\xE2\x86\x90", "<"},
      {'q', "q", "q"},
      {0x7F, "\xE2\x8C\x82", "^"},
      {0xC4, "\xE2\x94\x80", "\xC4"},
      {0x82, "\xC3\xA9", "\x82"},
  };
  for (const Case& c : cases) {
    std::string utf8, raw;
    append_glyph(utf8, static_cast<std::uint8_t>(c.byte), true);
    append_glyph(raw, static_cast<std::uint8_t>(c.byte), false);
    EXPECT_EQ(utf8, c.utf8) << std::hex << c.byte;
    EXPECT_EQ(raw, c.raw) << std::hex << c.byte;
  }
}

TEST(Cp437Test, RawGlyphsNeverSendControlBytes) {
  for (int b = 0; b < 0x100; ++b) {
    std::string out;
    append_glyph(out, static_cast<std::uint8_t>(b), false);
    ASSERT_EQ(out.size(), 1u);
    // Where char is signed, bytes from 0x80 up would be negative and fail the comparison without
    // this cast.
    auto shown = static_cast<unsigned char>(out[0]);
    EXPECT_TRUE(shown >= 0x20 && shown != 0x7F) << std::hex << b;
  }
}

TEST(Cp437Test, CodesetNames) {
  for (const char* name : {"UTF-8", "utf-8", "UTF8", "utf8", "Utf_8"}) {
    EXPECT_TRUE(codeset_is_utf8(name)) << name;
  }
  for (const char* name : {"ANSI_X3.4-1968", "ISO-8859-1", "", "UTF-16", "CP437"}) {
    EXPECT_FALSE(codeset_is_utf8(name)) << name;
  }
}

}  // namespace
}  // namespace dz
