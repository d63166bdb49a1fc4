/*
 * Converts between code page 437 bytes and Unicode, and writes screen bytes as UTF-8 or as plain
 * substitutes. The kCp437 table serves both directions: indexed by byte for output, searched for
 * the reverse.
 */
#include "platform/cp437.hpp"

#include <cctype>

namespace dz {
namespace {

// Shapes close to the glyphs for terminals that cannot take UTF-8.
constexpr std::string_view kAsciiControlGlyphs = " oov***.#o#mfdd*><|!PS_|^v><L-^v";

}  // namespace

void append_utf8(std::string& out, char32_t cp) {
  // Each range adds a byte: the first carries the length mark and top bits, the others six bits
  // each. U+2588 becomes E2 96 88.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void append_glyph(std::string& out, std::uint8_t byte, bool utf8) {
  if (utf8) {
    append_utf8(out, kCp437[byte]);
  } else if (byte < 0x20) {
    out += kAsciiControlGlyphs[byte];
  } else if (byte == 0x7F) {
    out += '^';
  } else {
    // Without UTF-8, bytes from 0x80 up also go out unchanged.
    out += static_cast<char>(byte);
  }
}

// Searches the upper half only, so 0 means not found there, which includes plain ASCII characters.
std::uint8_t cp437_high_byte(char32_t cp) {
  for (int b = 0x80; b < 0x100; ++b) {
    if (kCp437[b] == cp) return static_cast<std::uint8_t>(b);
  }
  return 0;
}

bool codeset_is_utf8(std::string_view codeset) {
  std::string folded;
  for (char c : codeset) {
    // "UTF-8", "utf_8" and "utf8" all fold to one spelling. The cast keeps tolower's argument in
    // its valid range when char is signed.
    if (c != '-' && c != '_')
      folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded == "utf8";
}

}  // namespace dz
