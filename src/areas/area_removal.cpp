#include "areas/area_removal.hpp"

namespace dz {

std::optional<int> run_area_removal(RunContext& ctx) {
  ctx.con.out("This job is not built yet.\n");
  return 0;
}

}  // namespace dz
