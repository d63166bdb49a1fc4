// The executable: binds the jobs to the real terminal, disk, host and clock.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "platform/posix_clock.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/posix_host.hpp"
#include "platform/posix_memory.hpp"
#include "platform/posix_terminal.hpp"
#include "platform/posix_terminal_state.hpp"
#include "shell/arguments.hpp"
#include "shell/dezaziv.hpp"
#include "shell/info_switches.hpp"

namespace {

// Runs before any other code of the program, static objects included: a
// signal that comes at once must still end the run with code 0, never with
// the signal's own status, which the mail batch would read as a toss request.
__attribute__((constructor(101))) void install_signal_handlers_first() {
  dz::PosixTerminalState::install_signal_handlers();
}

}  // namespace

int main(int argc, char** argv) {
  dz::reuse_freed_buffers();
  bool without_questions = false;
  try {
    const dz::Arguments args = dz::read_arguments(std::vector<std::string>(argv + 1, argv + argc));
    if (const std::optional<dz::EarlyAnswer> answer = dz::early_answer(args, DEZAZIV_VERSION)) {
      std::fputs(answer->text.c_str(), answer->on_stderr ? stderr : stdout);
      return answer->code;
    }
    without_questions = args.yes || args.dry_run;
    dz::PosixTerminalState state(!args.yes);
    const std::unique_ptr<dz::Terminal> terminal = dz::make_posix_terminal(state, args.yes);
    dz::PosixClock clock;
    dz::Console console(*terminal, clock);
    dz::PosixFileSystem fs;
    dz::PosixHost host;
    dz::RunContext ctx{console, fs, host, clock, "."};
    return dz::run(ctx, args);
  } catch (const std::exception& e) {
    // At the keyboard never a code above 1: the mail batch would take it as
    // a toss request. A run without questions says a failure with 2.
    std::fprintf(stderr, "dezaziv: %s\n", e.what());
    return without_questions ? 2 : 0;
  }
}
