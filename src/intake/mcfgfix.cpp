/*
 * Adds the areas of st.alist to the station's msged.cfg and reports on the console; st.bases must
 * already hold their base names in the same order.
 */
#include "intake/mcfgfix.hpp"

#include "intake/msged_cfg_update.hpp"
#include "platform/file_rewrite.hpp"
#include "shell/console_helpers.hpp"

namespace dz {

void mcfgfix(Station& st) {
  Console& con = st.con();
  con.out("\n");
  std::string live = st.file("msged.cfg");
  if (st.io.fs.kind(live) != FileKind::kRegular) {
    chirp(con);
    con.cputs("\n\rWARNING! Couldn't open Msged.Cfg!\n\r");
    return;
  }
  con.out("Adding Orphan areas to your Msged.Cfg");
  // Yields no text when msged_cfg_with reports nothing added, so an unchanged text is not offered
  // for writing.
  auto build = [&](const std::string& old) -> std::optional<std::string> {
    MsgedUpdate update = msged_cfg_with(old, st.alist, st.bases, st.cfg);
    if (!update.added) return std::nullopt;
    return update.text;
  };
  RewriteResult r = rewrite_file(st.io.fs, live, st.file("msged.bak"), build);
  if (r.outcome == RewriteResult::kFailed) {
    warn(con, "Msged.Cfg is unchanged: " + r.error);
    return;
  }
  warn(con, r.error);
  con.out("  - Msged.Cfg editing complete!");
}

}  // namespace dz
