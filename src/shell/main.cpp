// The executable: binds the jobs to the real terminal, disk and host.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/posix_host.hpp"
#include "platform/posix_terminal.hpp"
#include "shell/dezaziv.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    dz::PosixTerminal terminal;
    dz::Console console(terminal);
    dz::PosixFileSystem fs;
    dz::PosixHost host;
    dz::Platform io{console, fs, host, "."};
    return dz::run(io, args);
  } catch (const std::exception& e) {
    // Never a code above 1: the mail batch would take it as a toss request.
    std::fprintf(stderr, "dezaziv: %s\n", e.what());
    return 0;
  }
}
