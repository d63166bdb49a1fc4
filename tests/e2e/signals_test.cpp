// A termination request, a hang-up and the other fatal signals while the
// orphan scan waits at its update question: the run ends with exit code 0,
// the terminal is given back in the state it was found in, and no station
// file has changed. A crash signal gives the terminal back too, and then
// ends the run as the signal does.

#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <string>

#include "e2e/dezaziv_run.hpp"
#include "e2e/pty_session.hpp"
#include "e2e/scratch_station.hpp"

namespace dz::e2e {
namespace {

testing::AssertionResult waits_at_update_question(PtySession& s) {
  return s.wait_for_text("Update your ZUT configuration system? y/n");
}

TEST(Signals, TerminationAtAQuestionRestoresTheTerminal) {
  ScratchStation station;
  const std::map<std::string, std::string> before = station.files();
  PtySession s(dezaziv({}, station.dir(), station.env()));
  ASSERT_TRUE(waits_at_update_question(s));
  s.signal(SIGTERM);
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
  EXPECT_EQ(station.files(), before);
}

TEST(Signals, HangUpAtAQuestionEndsWithCodeZero) {
  ScratchStation station;
  const std::map<std::string, std::string> before = station.files();
  PtySession s(dezaziv({}, station.dir(), station.env()));
  ASSERT_TRUE(waits_at_update_question(s));
  s.hang_up();
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_EQ(station.files(), before);
}

// Sent by another process at the update question: the terminal comes back,
// the files stay as they were and the run ends as `ends` says.
void expect_signal_at_question(int sig, ExitStatus ends) {
  SCOPED_TRACE(strsignal(sig));
  ScratchStation station;
  const std::map<std::string, std::string> before = station.files();
  PtySession s(dezaziv({}, station.dir(), station.env()));
  ASSERT_TRUE(waits_at_update_question(s));
  s.signal(sig);
  EXPECT_EQ(s.wait_exit(), ends);
  EXPECT_TRUE(s.terminal_restored());
  EXPECT_EQ(station.files(), before);
}

// Sent by another process, not typed: in raw mode the keys give no signals.
TEST(Signals, EveryOtherFatalSignalAtAQuestionRestoresTheTerminal) {
  // Ended by one of them with 128 + n, the run would read as a toss request.
  for (int sig : {SIGINT, SIGQUIT, SIGHUP, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                  SIGXCPU, SIGIO, SIGPWR, SIGSTKFLT, SIGSYS, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX}) {
    expect_signal_at_question(sig, ExitStatus::code(0));
  }
}

// Sent from outside here; a real fault takes the same path. Ended with code 0,
// a crash would pass unseen.
TEST(Signals, ACrashSignalRestoresTheTerminalAndEndsTheRunByIt) {
  const NoCoreFiles no_core_files;
  for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP}) {
    expect_signal_at_question(sig, ExitStatus{ExitStatus::kSignalled, sig});
  }
}

}  // namespace
}  // namespace dz::e2e
