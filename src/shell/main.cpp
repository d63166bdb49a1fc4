// The executable: binds the jobs to the real terminal, disk, host and clock.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "platform/posix_clock.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/posix_host.hpp"
#include "platform/posix_terminal.hpp"
#include "shell/dezaziv.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    dz::PosixTerminal terminal;
    dz::PosixClock clock;
    dz::Console console(terminal, clock);
    dz::PosixFileSystem fs;
    dz::PosixHost host;
    dz::RunContext ctx{console, fs, host, clock, "."};
    return dz::run(ctx, args);
  } catch (const std::exception& e) {
    // Never a code above 1: the mail batch would take it as a toss request.
    std::fprintf(stderr, "dezaziv: %s\n", e.what());
    return 0;
  }
}
