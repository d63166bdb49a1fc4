// How the end-to-end tests start the program under test in a pseudo-terminal:
// directly, or from a shell that first leaves a line of text on the terminal,
// so that a test can tell whether the program cleared the screen.
#pragma once

#include <sys/resource.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/pty_session.hpp"

namespace dz::e2e {

using Env = std::vector<std::pair<std::string, std::string>>;

// The version in the sample station's Zut.Cfg, shown in every banner.
inline constexpr const char* kSampleVersion = "1.07";

PtyOptions dezaziv(const std::vector<std::string>& args, const std::string& cwd,
                   const Env& env = {});
// The shell prints `before` and a line end, then replaces itself by the program.
PtyOptions dezaziv_after(std::string_view before, const std::vector<std::string>& args,
                         const std::string& cwd, const Env& env = {});

// While it lives, the processes this test starts write no core file: the
// crash-signal tests end runs by SIGSEGV and its kin on purpose.
class NoCoreFiles {
 public:
  NoCoreFiles() {
    getrlimit(RLIMIT_CORE, &old_);
    rlimit none = old_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &none);
  }
  ~NoCoreFiles() { setrlimit(RLIMIT_CORE, &old_); }
  NoCoreFiles(const NoCoreFiles&) = delete;
  NoCoreFiles& operator=(const NoCoreFiles&) = delete;

 private:
  rlimit old_{};
};

}  // namespace dz::e2e
