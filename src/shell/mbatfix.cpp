/*
 * Rebuilds the area block of Mail.Bat through rewrite_file, which is given a callback that makes
 * the new text from the old. The callback and the code after it share kept_because, whose text
 * decides between the warning and the completion message.
 */
#include "areas/getarea.hpp"
#include "intake/mail_bat_splice.hpp"
#include "platform/file_rewrite.hpp"
#include "platform/text_lines.hpp"
#include "shell/console_helpers.hpp"
#include "shell/orphan_scan.hpp"

namespace dz {

void mbatfix(Station& st) {
  Console& con = st.con();
  std::string live = st.file("mail.bat");
  if (st.io.fs.kind(live) != FileKind::kRegular) {
    chirp(con);
    con.cputs("\n\rAccess failure!\n\r");
    return;
  }
  con.out("\nAdding Orphan areas to your Mail.Bat");

  // MAIL.BAT is only rewritten when the new block can be put in the place of
  // the old one whole; otherwise it stays as it is.
  std::string kept_because;
  // A trial splice with an empty block checks the marker lines first, so the areas are not
  // gathered for a file that cannot take them.
  auto build = [&](const std::string& old) -> std::optional<std::string> {
    Splice probe = mail_bat_with(old, "");
    if (probe.outcome == Splice::kNoSqp) return std::nullopt;
    if (probe.outcome == Splice::kNoDos) {
      kept_because = "Mail.Bat has a :sqp line but no :dos line below it";
      return std::nullopt;
    }
    // The block is built with the line end found in the old text.
    std::optional<std::string> block = getarea(st, line_end_of(old));
    if (!block) {
      kept_because = "the areas of Squish.Cfg could not be read";
      return std::nullopt;
    }
    return mail_bat_with(old, *block).text;
  };
  RewriteResult r = rewrite_file(st.io.fs, live, st.file("mail.bak"), build);
  if (r.outcome == RewriteResult::kFailed) kept_because = r.error;
  if (!kept_because.empty()) {
    warn(con, "Mail.Bat is unchanged: " + kept_because);
    return;
  }
  // Prints nothing when r.error is empty.
  warn(con, r.error);
  con.out(
      "   - Mail.Bat editing complete!\n* TimEd and Golded cfgs read Squish.Cfg for message area "
      "information.\n");
}

}  // namespace dz
