// How the end-to-end tests start the program under test in a pseudo-terminal:
// directly, or from a shell that first leaves a line of text on the terminal,
// so that a test can tell whether the program cleared the screen.
#pragma once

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

}  // namespace dz::e2e
