#include "poll/poll_timer.hpp"

namespace dz {

std::optional<int> run_poll_timer(RunContext& ctx) {
  ctx.con.out("This job is not built yet.\n");
  return 0;
}

}  // namespace dz
