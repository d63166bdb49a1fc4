// Marks the steps during which a stop must wait: between creating a temporary
// file and renaming it into place. A signal handler that finds a section open
// asks for the stop to be deferred; the last guard to close then calls the
// exit hook. Pure bookkeeping in sig_atomic_t flags, safe to read from a
// signal handler; no signal is caught here.
#pragma once

#include <csignal>

namespace dz {

// Whether a critical section is open now (async-signal-safe).
bool in_critical_section();

// Asks for the exit hook to run when the last open section closes
// (async-signal-safe; meant for a signal handler that found one open).
void request_stop_after_critical();

// The function run when a deferred stop falls due. It runs inside a guard's
// destructor and so must not throw: it restores the terminal and ends the
// process. nullptr (the default) runs nothing.
void set_critical_exit_hook(void (*hook)());

class CriticalSection {
 public:
  CriticalSection();
  ~CriticalSection();
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;
};

}  // namespace dz
