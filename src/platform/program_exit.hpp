// How a run ends at a read: on end of input or Ctrl-C the console throws
// ProgramExit; the entry point catches it, restores the terminal and
// returns the code: 0 or 1 (a toss request) at the keyboard; a run without
// questions also ends with 2 for a failure (shell/dezaziv). A job that ends
// otherwise returns its end (station/job_end).
#pragma once

namespace dz {

struct ProgramExit {
  int code = 0;
};

[[noreturn]] inline void leave(int code) {
  throw ProgramExit{code};
}

}  // namespace dz
