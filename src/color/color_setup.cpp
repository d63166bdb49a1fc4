#include "color/color_setup.hpp"

namespace dz {

std::optional<int> run_color_setup(RunContext& ctx) {
  ctx.con.out("This job is not built yet.\n");
  return 0;
}

}  // namespace dz
