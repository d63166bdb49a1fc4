// Bases the real tosser wrote, damaged here as a disk, a copy or a crash
// would: a zeroed frame id, a frame length past the end, a cut inside a
// freed frame, a cut inside a tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intake/parallel_scan.hpp"
#include "platform/posix_file_system.hpp"
#include "support/memory_reader.hpp"
#include "support/test_data.hpp"

namespace dz {
namespace {

using test::real_base;

using Tags = std::vector<std::string>;

constexpr std::size_t kFrameLength = 12;

void set32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Every split into parts gives the same; the one-part scan is returned.
BaseScan scan(const std::string& bytes) {
  BaseScan one;
  for (unsigned threads : {1u, 2u, 3u, 5u}) {
    auto open = [&](std::unique_ptr<FileReader>* out) {
      *out = std::make_unique<test::MemoryReader>(bytes, 97);
      return Status::success();
    };
    BaseScan r;
    EXPECT_TRUE(scan_bad_base(open, &r, {threads, 1}));
    if (threads == 1) {
      one = r;
    } else {
      EXPECT_EQ(r.found.total, one.found.total) << threads;
      EXPECT_EQ(r.found.tags, one.found.tags) << threads;
      EXPECT_EQ(r.damage, one.damage) << threads;
    }
  }
  return one;
}

// BAD-22msgs-after-retoss.sqd: 22 frames, 18 of them freed. The live ones.
constexpr std::size_t kLive = 5185;       // REGION25.LANCASHIRE..., a chain's head
constexpr std::size_t kFreed = 1972;      // linux.general
constexpr std::size_t kLastFreed = 8706;  // Fidotest2, between two live frames
const Tags kRetossTags = {"REGION25.LANCASHIRE.AMATEUR.RADIO.CHATSX", "GAMES&DEL", "NET_DEV",
                          "FIDOTEST3"};

TEST(DamagedBase, OneBrokenFrameRevivesNoFreedFrameBehindIt) {
  const std::string intact = real_base("BAD-22msgs-after-retoss.sqd");
  ASSERT_EQ(scan(intact).found.tags, kRetossTags);
  Tags with_freed = kRetossTags;
  with_freed.insert(with_freed.begin(), "linux.general");
  struct Case {
    const char* what;
    std::size_t frame;
    std::size_t field;
    std::uint32_t value;
    long long total;
    Tags tags;
    std::uint64_t read_to;  // the next frame: its prev_frame or next_frame confirms it
  } cases[] = {
      // The broken frame's own bytes are read one by one: a freed one comes back.
      {"zeroed id, freed frame", kFreed, 0, 0, 5, with_freed, 2409},
      {"zeroed id, live frame", kLive, 0, 0, 4, kRetossTags, 5677},
      {"length past the end, live frame", kLive, kFrameLength, 0x7FFFFFF0, 4, kRetossTags, 5677},
      {"length past the end, freed frame", kFreed, kFrameLength, 0x7FFFFFF0, 5, with_freed, 2409},
  };
  for (const Case& c : cases) {
    std::string bytes = intact;
    set32(bytes, c.frame + c.field, c.value);
    const BaseScan r = scan(bytes);
    EXPECT_EQ(r.found.total, c.total) << c.what;
    EXPECT_EQ(r.found.tags, c.tags) << c.what;
    EXPECT_EQ(r.damage, (BaseDamage{1, c.frame, c.read_to, false})) << c.what;
  }

  // Two broken frames: two stretches, the first one said.
  std::string twice = intact;
  set32(twice, kFreed, 0);
  set32(twice, kLive, 0);
  EXPECT_EQ(scan(twice).found.tags, with_freed);
  EXPECT_EQ(scan(twice).damage, (BaseDamage{2, kFreed, 2409, false}));
}

TEST(DamagedBase, AHeaderPlantedInAMessageMakesTheWalkSkipNoLiveFrame) {
  // The broken live frame's text holds a header that fits (a freed frame
  // running to the end of the file) but that no chain names.
  std::string bytes = real_base("BAD-22msgs-after-retoss.sqd");
  set32(bytes, kLive, 0);
  const std::size_t plant = kLive + 28 + 300;
  std::string header(28, '\0');
  set32(header, 0, 0xAFAE4453);
  set32(header, kFrameLength, static_cast<std::uint32_t>(bytes.size() - plant - 28));
  header[24] = 1;
  bytes.replace(plant, header.size(), header);
  const BaseScan r = scan(bytes);
  EXPECT_EQ(r.found.tags, kRetossTags);
  EXPECT_EQ(r.found.total, 4);
  EXPECT_EQ(r.damage, (BaseDamage{1, kLive, 5677, false}));
}

TEST(DamagedBase, TheEndOfTheFile) {
  const std::string retoss = real_base("BAD-22msgs-after-retoss.sqd");
  const std::string fresh = real_base("BAD-umsgid1-hidden.sqd");
  const std::size_t newecho = fresh.find(
      "\x01"
      "AREA:NEWECHO");
  const std::size_t fidotest3 = retoss.find(
      "\x01"
      "AREA:FIDOTEST3");
  ASSERT_NE(newecho, std::string::npos);
  ASSERT_NE(fidotest3, std::string::npos);
  struct Case {
    const char* what;
    std::string bytes;
    long long total;
    Tags tags;
    BaseDamage damage;
  } cases[] = {
      // A whole header that says free is believed: its old tag stays freed.
      {"cut inside the only freed frame left",
       real_base("BAD-state2.sqd").substr(0, 1000),
       0,
       {},
       {1, 713, 1000, true}},
      {"cut inside a freed frame behind two live ones",
       retoss.substr(0, kLastFreed + 200),
       2,
       {"REGION25.LANCASHIRE.AMATEUR.RADIO.CHATSX", "GAMES&DEL"},
       {1, kLastFreed, kLastFreed + 200, true}},
      {"cut inside a freed frame's header",
       retoss.substr(0, kLastFreed + 20),
       2,
       {"REGION25.LANCASHIRE.AMATEUR.RADIO.CHATSX", "GAMES&DEL"},
       {1, kLastFreed, kLastFreed + 20, false}},
      // A tag with no end of its control line before the end of the file.
      {"cut inside the tag of the first frame",
       fresh.substr(0, newecho + 9),
       1,
       {},
       {1, 0, newecho + 9, false}},
      {"cut inside the tag of the last frame",
       retoss.substr(0, fidotest3 + 10),
       4,
       {"REGION25.LANCASHIRE.AMATEUR.RADIO.CHATSX", "GAMES&DEL", "NET_DEV"},
       {1, 9565, fidotest3 + 10, false}},
      {"cut right behind the tag's end",
       retoss.substr(0, fidotest3 + 16),
       4,
       kRetossTags,
       {1, 9565, fidotest3 + 16, false}},
  };
  for (const Case& c : cases) {
    const BaseScan r = scan(c.bytes);
    EXPECT_EQ(r.found.total, c.total) << c.what;
    EXPECT_EQ(r.found.tags, c.tags) << c.what;
    EXPECT_EQ(r.damage, c.damage) << c.what;
  }
}

}  // namespace
}  // namespace dz
