/*
 * Checks how bytes from a terminal become DOS key codes: plain characters, a 0 and a scan code for
 * extended keys, and CP437 bytes for UTF-8 input. feed looks at the start of the input and reports
 * the keys found and the bytes used up; the caller removes those and feeds the rest. When a
 * sequence may still go on, it reports a partial key and uses nothing, and the caller feeds it
 * again, marked as expired once the timeout has passed. decode_all plays that caller for the
 * tables, while the last two tests drive the decoder directly.
 */
#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dz {
namespace {

// Decodes all of input as it would come when the Escape timeout runs out
// after the last byte: a partial key is fed again as expired.
std::vector<int> decode_all(std::string_view input) {
  // One decoder for the whole input, because it remembers a CR from one call to the next.
  KeyDecoder decoder;
  std::vector<int> keys;
  while (!input.empty()) {
    Decoded d = decoder.feed(input, false);
    if (d.status == Decoded::kPartial) d = decoder.feed(input, true);
    EXPECT_GT(d.consumed, 0) << "stuck on " << input;
    // Without this the loop would never end on input the decoder does not use up.
    if (d.consumed <= 0) break;
    // count is 0 for a sequence that is swallowed, yet its bytes are still removed below.
    for (int i = 0; i < d.count; ++i) keys.push_back(d.keys[i]);
    input.remove_prefix(static_cast<std::size_t>(d.consumed));
  }
  return keys;
}

struct KeyCase {
  std::string input;
  std::vector<int> keys;
};

void check(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    // Control bytes are spelled out so that a failure message stays readable.
    std::string shown;
    for (unsigned char ch : c.input)
      shown += ch >= 0x20 && ch < 0x7F ? std::string(1, ch) : "\\x" + std::to_string(ch);
    EXPECT_EQ(decode_all(c.input), c.keys) << shown;
  }
}

TEST(KeyDecoderTest, PlainAndControlKeys) {
  // CR, LF and CR LF each give one Enter, but LF CR gives two, because only an LF right after a CR
  // is dropped. The byte 0x7F comes as Backspace, 8.
  check({
      {"a", {'a'}},
      {" ~", {' ', '~'}},
      {"\r", {13}},
      {"\n", {13}},
      {"\r\n", {13}},
      {"\r\r", {13, 13}},
      {"\n\n", {13, 13}},
      {"\n\r", {13, 13}},
      {"\r\n\n", {13, 13}},
      {"x\r\ny", {'x', 13, 'y'}},
      {"\b", {8}},
      {"\x7f", {8}},
      {"\x03", {3}},
      {"\x01\t\x1a", {1, 9, 26}},
  });
}

TEST(KeyDecoderTest, ExtendedKeys) {
  // Terminals spell the same key in different ways: F1 comes as ESC O P, ESC [ 11 ~ or ESC [ [ A
  // and is 59 each time. Modifiers are ignored, so ESC [ 1;5 A is still Up.
  check({
      {"\x1b[A", {0, 72}},    {"\x1b[B", {0, 80}},      {"\x1b[C", {0, 77}},
      {"\x1b[D", {0, 75}},    {"\x1bOA", {0, 72}},      {"\x1bOB", {0, 80}},
      {"\x1bOC", {0, 77}},    {"\x1bOD", {0, 75}},      {"\x1b[1;5A", {0, 72}},
      {"\x1b[1;2D", {0, 75}}, {"\x1b[H", {0, 71}},      {"\x1b[F", {0, 79}},
      {"\x1bOH", {0, 71}},    {"\x1bOF", {0, 79}},      {"\x1b[1~", {0, 71}},
      {"\x1b[7~", {0, 71}},   {"\x1b[4~", {0, 79}},     {"\x1b[8~", {0, 79}},
      {"\x1b[2~", {0, 82}},   {"\x1b[3~", {0, 83}},     {"\x1b[3;5~", {0, 83}},
      {"\x1b[5~", {0, 73}},   {"\x1b[6~", {0, 81}},     {"\x1bOP", {0, 59}},
      {"\x1bOQ", {0, 60}},    {"\x1bOR", {0, 61}},      {"\x1bOS", {0, 62}},
      {"\x1b[1;2P", {0, 59}}, {"\x1b[11~", {0, 59}},    {"\x1b[12~", {0, 60}},
      {"\x1b[13~", {0, 61}},  {"\x1b[14~", {0, 62}},    {"\x1b[15~", {0, 63}},
      {"\x1b[17~", {0, 64}},  {"\x1b[18~", {0, 65}},    {"\x1b[19~", {0, 66}},
      {"\x1b[20~", {0, 67}},  {"\x1b[21~", {0, 68}},    {"\x1b[23~", {0, 133}},
      {"\x1b[24~", {0, 134}}, {"\x1b[24;5~", {0, 134}}, {"\x1b[[A", {0, 59}},
      {"\x1b[[E", {0, 63}},   {"\x1b[Z", {0, 15}},      {"\x1b[A\x1b[B", {0, 72, 0, 80}},
  });
}

TEST(KeyDecoderTest, UnknownSequencesAreSwallowedWhole) {
  // An unknown sequence is dropped up to its final byte, so none of its digits reach the program
  // as typed keys; the x or q after it is read as usual.
  check({
      {"\x1b[99~x", {'x'}},
      {"\x1b[200~", {}},
      {"\x1b[<0;3;4Mx", {'x'}},
      {"\x1bOzq", {'q'}},
      {"\x1b[[Zq", {'q'}},
      {"\x1b[G\x1b[A", {0, 72}},
  });
}

TEST(KeyDecoderTest, Escape) {
  // An ESC followed by something that starts no sequence is a key of its own. In ESC ESC [ A the
  // first is Escape and the second begins the arrow.
  check({
      {"\x1b", {27}},
      {"\x1b\x1b", {27, 27}},
      {"\x1b\x1b[A", {27, 0, 72}},
      {"\x1bx", {27, 'x'}},
      {"\x1b\r", {27, 13}},
  });
}

TEST(KeyDecoderTest, Utf8InputBecomesCp437) {
  // A high byte that does not begin valid UTF-8 is passed through: after 0xE9 a continuation byte
  // would have to follow, but a t does.
  check({
      {"\xc3\xa9", {0x82}},
      {"\xe2\x94\x80", {0xC4}},
      {"\xc3\x87\xc3\xbc", {0x80, 0x81}},
      {"\xe2\x82\xac!", {'!'}},  // the euro sign has no CP437 byte
      {"\xe9t", {0xE9, 't'}},    // a Latin-1 byte comes as itself
      {"\x80", {0x80}},
  });
}

TEST(KeyDecoderTest, UnfinishedSequencesWaitForTheTimeout) {
  for (std::string_view prefix : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xe2\x94"}) {
    KeyDecoder decoder;
    Decoded d = decoder.feed(prefix, false);
    EXPECT_EQ(d.status, Decoded::kPartial) << prefix.size();
    // Nothing is used up, so the caller can keep the bytes and feed them again with those that
    // follow.
    EXPECT_EQ(d.consumed, 0);
  }
  KeyDecoder decoder;
  Decoded d = decoder.feed("\x1b[1;5", true);  // cut off: taken as Escape, wholly
  EXPECT_EQ(d.status, Decoded::kFound);
  EXPECT_EQ(d.count, 1);
  EXPECT_EQ(d.keys[0], 27);
  // All five bytes go; otherwise "[1;5" would follow the Escape as four typed keys.
  EXPECT_EQ(d.consumed, 5);
}

TEST(KeyDecoderTest, LfAfterCrInALaterReadIsSwallowed) {
  KeyDecoder decoder;
  Decoded d = decoder.feed("\r", false);
  EXPECT_EQ(d.keys[0], 13);
  d = decoder.feed("\n", false);
  // No key, but one byte used up: the caller has to remove the LF even though it has nothing to
  // deliver.
  EXPECT_EQ(d.status, Decoded::kNone);
  EXPECT_EQ(d.consumed, 1);
  d = decoder.feed("\n", false);  // a second LF is an Enter of its own
  EXPECT_EQ(d.status, Decoded::kFound);
  EXPECT_EQ(d.keys[0], 13);
}

}  // namespace
}  // namespace dz
