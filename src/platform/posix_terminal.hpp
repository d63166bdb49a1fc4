// The terminal of the run, chosen once at start-up: the screen renderer when
// standard output is a terminal that takes escape sequences, else the plain
// transcript (a pipe, a file, TERM=dumb or no TERM at all). Either one shares
// the process's PosixTerminalState, which owns raw mode and the signals.
#pragma once

#include <memory>
#include <string_view>

#include "platform/posix_terminal_state.hpp"
#include "platform/terminal.hpp"

namespace dz {

// Whether the screen is drawn: standard output is a terminal and TERM names
// one that is not "dumb". term is nullptr when TERM is not set.
bool screen_wanted(bool stdout_is_terminal, const char* term);

std::unique_ptr<Terminal> make_posix_terminal(PosixTerminalState& state);

}  // namespace dz
