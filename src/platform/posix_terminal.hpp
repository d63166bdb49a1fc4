// The terminal of the run, chosen once at start-up: the screen renderer when
// standard output is a terminal that takes escape sequences, else the plain
// transcript (a pipe, a file, TERM=dumb or no TERM at all). Either one shares
// the process's PosixTerminalState, which owns raw mode and the signals.
// A run with nobody at the keyboard gets the quiet device, and no keys.
#pragma once

#include <memory>
#include <string_view>

#include "platform/posix_terminal_state.hpp"
#include "platform/terminal.hpp"

namespace dz {

// Whether the screen is drawn: standard output is a terminal and TERM names
// one that is not "dumb". term is nullptr when TERM is not set.
bool screen_wanted(bool stdout_is_terminal, const char* term);

// unattended: the quiet device whatever standard output is (only what the
// run tells is written), and every key read meets the end of input at once,
// so that the run never waits for a key.
std::unique_ptr<Terminal> make_posix_terminal(PosixTerminalState& state, bool unattended = false);

}  // namespace dz
