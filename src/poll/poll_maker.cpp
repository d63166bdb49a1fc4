#include "poll/poll_maker.hpp"

namespace dz {

std::optional<int> run_poll_maker(RunContext& ctx) {
  ctx.con.out("This job is not built yet.\n");
  return 0;
}

}  // namespace dz
