/*
 * Separates --yes from the other arguments and refuses it beside a switch for another job.
 */
#include "shell/yes_argument.hpp"

#include <algorithm>

#include "shell/job_table.hpp"

namespace dz {

bool asks_for_yes(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), kYesArgument) != args.end();
}

YesArgument take_yes_argument(const std::vector<std::string>& args) {
  YesArgument out;
  for (const std::string& a : args) {
    if (a == kYesArgument) {
      out.given = true;
    } else {
      out.rest.push_back(a);
    }
  }
  // An empty rest means the orphan scan, so front() is reached only when an argument exists;
  // "--yes -l" is refused.
  if (out.given && parse_switch(out.rest) != Job::kOrphanScan) {
    out.refusal = std::string(kYesArgument) + " runs the orphan scan alone; " + out.rest.front() +
                  " needs answers at the keyboard.\n";
  }
  return out;
}

}  // namespace dz
