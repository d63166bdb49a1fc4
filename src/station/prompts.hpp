// The prompts every job shares: the y/n question, the wait for a key behind
// a "Press ENTER" text, the short typed answer with its own echo and editing,
// the warning line with its beep, the cursor shapes, and the stop when an
// output file cannot be created.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.hpp"
#include "station/settings.hpp"

namespace dz {

// One key of a single-key answer, letters folded to upper case. An extended
// key is one key: it comes back as key::kExtended with its scan code read, so
// that the scan code cannot pass for a letter. With echo, a plain key is
// echoed as console output.
int read_answer_key(Console& con, bool echo = false);

// Writes prompt to standard output and reads one key with echo, folded to
// upper case, until it is Y or N; returns 'Y' or 'N'.
char ask_yes_no(Console& con, std::string_view prompt);

// Writes text to standard output and waits for any key (not echoed).
void wait_for_key(Console& con, std::string_view text);

// A warning on a line of its own in the current colour, with the beep;
// nothing for an empty text.
void warn(Console& con, std::string_view text);

enum class ShortAnswer { kEntered, kEscaped, kTooLong };

// A short typed answer: printable characters while no more than limit are
// typed (so limit + 1 at most), Backspace erases, extended keys and overlong
// input beep, codes above 126 are ignored. Enter hands the text over in dest;
// Escape gives up and leaves dest alone. With upper, letters are echoed in
// upper case; dest keeps the case typed. Ctrl-C ends the run, except when the
// answer is full, where it beeps. In a transcript, where nobody sees the
// echo stop, an answer typed longer than the field is not cut: Enter gives
// kTooLong and leaves dest alone, for the question to refuse.
ShortAnswer read_short_answer(Console& con, std::string& dest, int limit, bool upper);

// BIOS cursor shapes: hidden; the underline of a colour adapter when the display kind
// begins with "COLO" (any case), else that of a monochrome adapter.
void hide_cursor(Console& con);
void show_cursor(Console& con, const Settings& cfg);

// "File creation failure!" and a key; the caller ends its job.
void file_creation_failure(Console& con);

}  // namespace dz
