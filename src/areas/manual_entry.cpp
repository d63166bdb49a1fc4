#include "areas/manual_entry.hpp"

namespace dz {

std::optional<int> run_manual_entry(RunContext& ctx) {
  ctx.con.out("This job is not built yet.\n");
  return 0;
}

}  // namespace dz
