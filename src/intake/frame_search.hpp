// Finding a frame of a Squish base by its header, where the walk has no frame
// boundary to go by: near an even split of the base into parts, and behind a
// frame that cannot be walked. A header can also stand in a message's text,
// so what is found is only a frame that fits and, for picking up a walk after
// damage, one that the chain of frames confirms as well.
#pragma once

#include <cstdint>
#include <optional>

#include "intake/frame_walk.hpp"
#include "platform/file_system.hpp"
#include "platform/status.hpp"

namespace dz {

// The frame header at offset of the file of size bytes, if it holds one whole there.
Status frame_header_at(FileReader& r, std::uint64_t offset, std::uint64_t size,
                       std::optional<FrameHeader>* out);

struct FrameProof {
  // A frame that fits (frame_fits) and is followed by another frame's id or
  // by the end of the file.
  bool chained = false;
  // With chained, also one the chain names: its prev_frame is a frame in
  // [walked_from, walked_to) whose next_frame names it back, or the frame at
  // its next_frame has it as its prev_frame.
  std::uint64_t walked_from = 0;
  std::uint64_t walked_to = 0;
};

// The first offset at or after from, before limit, where a frame of the file
// of size bytes starts with the proof asked for; nothing when none does.
// r must be seekable.
Status find_frame(FileReader& r, std::uint64_t from, std::uint64_t limit, std::uint64_t size,
                  const FrameProof& proof, std::optional<std::uint64_t>* start);

}  // namespace dz
