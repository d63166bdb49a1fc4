// The terminal state of the process and the signals that guard it, shared by
// the screen and the transcript terminal: raw mode on standard input while the
// program runs, and handlers that give the terminal back (the prepared leave
// sequence, the cooked modes) on every exit path, ending the run with code 0,
// or, after a crash signal, with the signal's own default action. Reading
// standard input goes through it, since a signal can cut a wait short.
#pragma once

#include <functional>
#include <string_view>

namespace dz {

class PosixTerminalState {
 public:
  // The start-up step, before anything else runs: the fatal signals (SIGINT,
  // SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, and every other catchable one whose
  // default ends the process: SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
  // SIGXCPU, SIGIO, SIGPWR, SIGSTKFLT, SIGSYS and the real-time signals) end
  // the run with code 0 after giving the terminal back; the crash signals
  // (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP) give it back and then
  // end the run by their default action, so that a crash stays a crash; a
  // stop (SIGTSTP, SIGTTIN, SIGTTOU) gives it back first, where the run is
  // the terminal's foreground job, and takes it again on continue; SIGXFSZ is
  // ignored so that a file-size limit comes back as a write error. These
  // signals are unblocked, whatever mask was inherited. Installs once; later
  // calls do nothing.
  static void install_signal_handlers();

  // While a batch runs in its own process group, a fatal signal (not the
  // keyboard's) is handed on to that group, SIGHUP as SIGHUP and every other
  // as SIGTERM, and the run is asked to end: the waiter lets the batch end
  // for a few seconds, takes the terminal back and calls end_after_child.
  static void child_group_started(int group);
  static void child_group_ended();
  static bool end_requested();
  // Gives the terminal back and ends the run with code 0.
  [[noreturn]] static void end_after_child();

  // Installs the handlers when not done yet; raw mode when standard input is
  // a terminal and the run takes the keyboard. A run that takes no keys
  // leaves the terminal's modes alone, so Ctrl-C there stays a SIGINT.
  explicit PosixTerminalState(bool takes_keyboard = true);
  // Cooked modes back (TCSAFLUSH: keys typed ahead and never read are
  // dropped, so a pending Ctrl-C cannot become a SIGINT on the way out) and
  // the job-control signals as they were. The fatal signals keep their
  // handler, which now only exits with code 0.
  ~PosixTerminalState();
  PosixTerminalState(const PosixTerminalState&) = delete;
  PosixTerminalState& operator=(const PosixTerminalState&) = delete;

  bool input_is_terminal() const { return raw_; }

  // What gives the terminal back to the shell from what was drawn last; a
  // stop or a fatal signal writes it. At most 128 bytes are kept.
  void set_leave_sequence(std::string_view bytes);

  struct Events {
    bool continued = false;  // the process was stopped and continued
    bool resized = false;    // the terminal changed its size
    bool any() const { return continued || resized; }
  };
  // The continue and resize signals since the last call; after a continue,
  // raw mode is set again.
  Events take_events();

  // One byte of standard input, waiting at most timeout_ms (negative: no
  // limit); Terminal::kTimeout, or Terminal::kEnd at end of file, a hang-up or
  // a read error. on_events runs for every continue or resize that comes in.
  int read_byte(int timeout_ms, const std::function<void(Events)>& on_events);

  // Drops input typed ahead on the terminal; false when standard input is no
  // terminal.
  bool drop_typeahead();

  // Hands the terminal to a child program (cooked mode; keyboard signals are
  // the child's meanwhile) and takes it back.
  void suspend();
  void resume();

  // Writes all of bytes to standard output; when the output is gone (a
  // hung-up terminal, a closed pipe) the rest is dropped. Async-signal-safe.
  static void write_out(std::string_view bytes);
  // The same on standard error.
  static void write_err(std::string_view bytes);

 private:
  void enter_raw_mode();

  bool raw_ = false;  // standard input is a terminal, kept in raw mode
};

}  // namespace dz
