#include "platform/key_decoder.hpp"

#include <array>
#include <cstdint>

#include "platform/cp437.hpp"

namespace dz {
namespace {

constexpr int kEsc = 0x1B;

// PC scan codes of the extended keys.
enum Scan : int {
  kShiftTab = 15,
  kF1 = 59,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kHome = 71,
  kUp = 72,
  kPgUp = 73,
  kLeft = 75,
  kRight = 77,
  kEnd = 79,
  kDown = 80,
  kPgDn = 81,
  kIns = 82,
  kDel = 83,
  kF11 = 133,
  kF12 = 134,
};

struct LetterKey {
  char final;
  int scan;
};

// Keys named by the last letter of ESC [ ... or ESC O ..., whatever
// modifier parameters stand before it (ESC [ 1 ; 5 A is Ctrl-Up).
constexpr std::array<LetterKey, 11> kLetterKeys = {{
    {'A', kUp},
    {'B', kDown},
    {'C', kRight},
    {'D', kLeft},
    {'H', kHome},
    {'F', kEnd},
    {'P', kF1},
    {'Q', kF2},
    {'R', kF3},
    {'S', kF4},
    {'Z', kShiftTab},
}};

struct TildeKey {
  int number;
  int scan;
};

// Keys of the form ESC [ number ~ (VT220 editing keypad and function keys).
constexpr std::array<TildeKey, 18> kTildeKeys = {{
    {1, kHome},
    {2, kIns},
    {3, kDel},
    {4, kEnd},
    {5, kPgUp},
    {6, kPgDn},
    {7, kHome},
    {8, kEnd},
    {11, kF1},
    {12, kF2},
    {13, kF3},
    {14, kF4},
    {15, kF5},
    {17, kF6},
    {18, kF7},
    {19, kF8},
    {20, kF9},
    {21, kF10},
}};

Decoded key(int k, int consumed) {
  return Decoded{Decoded::kFound, {k, 0}, 1, consumed};
}
Decoded extended(int scan, int consumed) {
  return Decoded{Decoded::kFound, {0, scan}, 2, consumed};
}
Decoded partial() {
  return Decoded{Decoded::kPartial, {0, 0}, 0, 0};
}
Decoded swallowed(int consumed) {
  return Decoded{Decoded::kNone, {0, 0}, 0, consumed};
}

int letter_scan(char final) {
  for (const LetterKey& k : kLetterKeys) {
    if (k.final == final) return k.scan;
  }
  return 0;
}

int tilde_scan(int number) {
  if (number == 23) return kF11;
  if (number == 24) return kF12;
  for (const TildeKey& k : kTildeKeys) {
    if (k.number == number) return k.scan;
  }
  return 0;
}

// ESC at bytes[0]: a sequence, a lone Escape, or Escape followed by a key.
Decoded decode_escape(std::string_view bytes, bool expired) {
  // An unfinished sequence that the timeout cut off is taken as Escape.
  auto unfinished = [&]() {
    return expired ? key(kEsc, static_cast<int>(bytes.size())) : partial();
  };
  if (bytes.size() < 2) return unfinished();
  char intro = bytes[1];
  if (intro == '[' && bytes.size() >= 3 && bytes[2] == '[') {
    // Linux console function keys: ESC [ [ A .. ESC [ [ E are F1-F5.
    if (bytes.size() < 4) return unfinished();
    char f = bytes[3];
    if (f >= 'A' && f <= 'E') return extended(kF1 + (f - 'A'), 4);
    return swallowed(4);
  }
  if (intro != '[' && intro != 'O') return key(kEsc, 1);
  // CSI: parameter bytes 0x30-0x3F, intermediates 0x20-0x2F, one final byte
  // 0x40-0x7E. SS3 takes digits and ';' as modifiers, then its letter.
  std::size_t i = 2;
  int number = 0;
  bool first_param = true;
  for (; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x40 && b <= 0x7E) break;
    if (b < 0x20 || b > 0x3F) return key(kEsc, 1);  // not a sequence after all
    if (b == ';') first_param = false;
    if (first_param && b >= '0' && b <= '9' && number < 1000) number = number * 10 + (b - '0');
  }
  if (i == bytes.size()) return unfinished();
  int consumed = static_cast<int>(i) + 1;
  char final = bytes[i];
  int scan = final == '~' && intro == '[' ? tilde_scan(number) : letter_scan(final);
  return scan != 0 ? extended(scan, consumed) : swallowed(consumed);
}

// A byte of 0x80 or above: a UTF-8 character becomes its CP437 byte; a byte
// that does not start one (a terminal in a legacy codeset) comes as itself.
Decoded decode_high(std::string_view bytes, bool expired) {
  auto lead = static_cast<unsigned char>(bytes[0]);
  int length = lead >= 0xC2 && lead <= 0xDF   ? 2
               : lead >= 0xE0 && lead <= 0xEF ? 3
               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                              : 0;
  if (length == 0) return key(lead, 1);
  char32_t cp = lead & (0x3F >> (length - 1));
  for (int i = 1; i < length; ++i) {
    if (i >= static_cast<int>(bytes.size())) return expired ? key(lead, 1) : partial();
    auto b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xC0) != 0x80) return key(lead, 1);
    cp = (cp << 6) | (b & 0x3F);
  }
  std::uint8_t pc = cp437_high_byte(cp);
  return pc != 0 ? key(pc, length) : swallowed(length);
}

}  // namespace

Decoded KeyDecoder::feed(std::string_view bytes, bool expired) {
  if (bytes.empty()) return swallowed(0);
  auto b = static_cast<unsigned char>(bytes[0]);
  if (b == '\n' && after_cr_) {
    after_cr_ = false;
    return swallowed(1);
  }
  Decoded d;
  if (b == '\r' || b == '\n') {
    d = key(13, 1);
  } else if (b == 0x08 || b == 0x7F) {
    d = key(8, 1);
  } else if (b == kEsc) {
    d = decode_escape(bytes, expired);
  } else if (b >= 0x80) {
    d = decode_high(bytes, expired);
  } else {
    d = key(b, 1);
  }
  if (d.consumed > 0) after_cr_ = b == '\r';
  return d;
}

}  // namespace dz
