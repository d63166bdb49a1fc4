// `--yes`: the orphan scan run with nobody at the keyboard (from the mail
// loop, a timer or the mailer's hook). Recognised as a whole argument before
// the switch letters are looked for, which would otherwise find its "s". The
// other jobs need answers, so `--yes` with a job switch is refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dz {

inline constexpr std::string_view kYesArgument = "--yes";

// Whether some argument is exactly `--yes`.
bool asks_for_yes(const std::vector<std::string>& args);

struct YesArgument {
  bool given = false;
  std::vector<std::string> rest;  // the arguments without `--yes`, for the switch test
  std::string refusal;            // one line when the rest asks for another job; else empty
};

YesArgument take_yes_argument(const std::vector<std::string>& args);

}  // namespace dz
