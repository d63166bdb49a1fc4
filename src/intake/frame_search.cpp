#include "intake/frame_search.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "intake/frame_walk.hpp"

namespace dz {

namespace {

constexpr std::size_t kHeader = FrameWalk::kFrameHeader;
// Searched in blocks of 64 KiB (a frame is found within a few KiB, as a rule),
// each with the bytes of a header that starts at its end.
constexpr std::size_t kSearchBlock = std::size_t{64} << 10;
// The last byte of a frame id, rare in text: the search looks for it.
constexpr char kIdLastByte = static_cast<char>(FrameWalk::kFrameId >> 24);

// Reads n bytes at offset into buf; *whole says whether the file held them.
Status read_at(FileReader& r, std::uint64_t offset, char* buf, std::size_t n, bool* whole) {
  *whole = false;
  if (!r.seek(offset)) return Status::failure(r.error());
  std::size_t have = 0;
  while (have < n) {
    const long got = r.read(buf + have, n - have);
    if (got < 0) return Status::failure(r.error());
    if (got == 0) return Status::success();
    have += static_cast<std::size_t>(got);
  }
  *whole = true;
  return Status::success();
}

// Whether the frame h at at is followed by another frame's id or the end of
// the file, and, where asked, confirmed by its chain.
Status proven(FileReader& r, std::uint64_t at, const FrameHeader& h, std::uint64_t size,
              const FrameProof& proof, bool* yes) {
  *yes = false;
  const std::uint64_t next = at + kHeader + h.frame_length;
  std::optional<FrameHeader> behind;
  if (next != size) {
    if (Status st = frame_header_at(r, next, size, &behind); !st) return st;
    if (!behind || behind->id != FrameWalk::kFrameId) return Status::success();
  }
  if (!proof.chained) {
    *yes = true;
    return Status::success();
  }
  std::optional<FrameHeader> linked;
  if (h.prev_frame >= proof.walked_from && h.prev_frame < proof.walked_to) {
    if (Status st = frame_header_at(r, h.prev_frame, size, &linked); !st) return st;
    if (linked && frame_fits(*linked, h.prev_frame, size) && linked->next_frame == at) {
      *yes = true;
      return Status::success();
    }
  }
  if (h.next_frame != 0 && h.next_frame != at) {
    if (Status st = frame_header_at(r, h.next_frame, size, &linked); !st) return st;
    *yes = linked && frame_fits(*linked, h.next_frame, size) && linked->prev_frame == at;
  }
  return Status::success();
}

}  // namespace

Status frame_header_at(FileReader& r, std::uint64_t offset, std::uint64_t size,
                       std::optional<FrameHeader>* out) {
  out->reset();
  if (offset > size || size - offset < kHeader) return Status::success();
  char bytes[kHeader];
  bool whole = false;
  if (Status st = read_at(r, offset, bytes, kHeader, &whole); !st) return st;
  if (whole) *out = parse_frame_header(bytes);
  return Status::success();
}

Status find_frame(FileReader& r, std::uint64_t from, std::uint64_t limit, std::uint64_t size,
                  const FrameProof& proof, std::optional<std::uint64_t>* start) {
  start->reset();
  limit = std::min(limit, size);
  std::vector<char> buf;
  for (std::uint64_t block = from; block < limit; block += kSearchBlock) {
    // The headers that start in [block, block + kSearchBlock) before limit.
    const std::uint64_t heads_end = std::min<std::uint64_t>(block + kSearchBlock, limit);
    const auto n =
        static_cast<std::size_t>(std::min<std::uint64_t>(heads_end + kHeader - 1, size) - block);
    buf.resize(n);
    bool whole = false;
    if (Status st = read_at(r, block, buf.data(), n, &whole); !st) return st;
    if (!whole) return Status::success();  // the file is shorter than it said
    for (std::size_t i = 3; i < n;) {
      const void* hit = std::memchr(buf.data() + i, kIdLastByte, n - i);
      if (hit == nullptr) break;
      const auto head = static_cast<std::size_t>(static_cast<const char*>(hit) - buf.data()) - 3;
      i = head + 4;
      const std::uint64_t at = block + head;
      if (at >= heads_end || head + kHeader > n) break;
      const FrameHeader h = parse_frame_header(buf.data() + head);
      if (!frame_fits(h, at, size)) continue;
      bool yes = false;
      if (Status st = proven(r, at, h, size, proof, &yes); !st) return st;
      if (yes) {
        *start = at;
        return Status::success();
      }
    }
  }
  return Status::success();
}

}  // namespace dz
