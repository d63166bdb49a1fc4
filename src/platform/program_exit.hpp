// How a run ends: every job, and the console on end of input or Ctrl-C,
// throws ProgramExit; the entry point catches it, restores the terminal and
// returns the code. The program's own codes are 0 and 1 only.
#pragma once

namespace dz {

struct ProgramExit {
  int code = 0;
};

[[noreturn]] inline void leave(int code) { throw ProgramExit{code}; }

}  // namespace dz
