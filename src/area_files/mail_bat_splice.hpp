// MAIL.BAT's maintenance block swapped for a new one: the lines from the
// ":sqp" label up to the first line beginning ":dos" give way to the block.
// Text in, text out; the job reads and writes the file and reports outcomes.
#pragma once

#include <string>
#include <string_view>

namespace dz {

struct Splice {
  enum Outcome {
    kDone,   // text holds the new file
    kNoSqp,  // no line ":sqp": text is the old text, unchanged
    kNoDos,  // ":sqp" but no ":dos" line below it: text is the old text, unchanged
  } outcome;
  std::string text;
};

// Lines up to the first line that is ":sqp" (the whole line, any case) and
// from the first line below it beginning ":dos" (any case) on stay byte for
// byte; between them stand block and one empty line. block carries its own
// line ends; the empty line takes the file's.
Splice mail_bat_with(std::string_view old_text, std::string_view block);
// The outcome mail_bat_with would have, without building the text.
Splice::Outcome mail_bat_splice_outcome(std::string_view old_text);

}  // namespace dz
