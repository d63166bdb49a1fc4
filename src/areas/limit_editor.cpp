#include "areas/limit_editor.hpp"

namespace dz {

std::optional<int> run_limit_editor(RunContext& ctx) {
  ctx.con.out("This job is not built yet.\n");
  return 0;
}

}  // namespace dz
