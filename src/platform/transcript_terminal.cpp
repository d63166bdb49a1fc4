/*
 * Turns CP437 output into plain text for the sink; present flushes what the writer still holds, so
 * the text is out before a key is awaited.
 */
#include "platform/transcript_terminal.hpp"

#include <utility>

namespace dz {

TranscriptTerminal::TranscriptTerminal(Sink sink, ByteSource& input, bool utf8)
    : sink_(std::move(sink)), input_(input), writer_({utf8, "\n", false}) {}

void TranscriptTerminal::write_text(std::string_view cp437) {
  scratch_.clear();
  writer_.write(cp437, scratch_);
  if (!scratch_.empty()) sink_(scratch_);
}

void TranscriptTerminal::present(const Screen&) {
  scratch_.clear();
  writer_.flush(scratch_);
  if (!scratch_.empty()) sink_(scratch_);
}

}  // namespace dz
