#include "shell/console_helpers.hpp"

#include "platform/dos_path.hpp"
#include "platform/program_exit.hpp"

namespace dz {

void chirp(Console& con) {
  con.beep();
}

// BIOS cursor shapes: bit 5 of the first scan line hides the cursor; 6-7 is
// the underline of the 8-line colour cell, 12-13 that of the 14-line mono cell.
void curoff(Console& con) {
  con.cursor_shape(0x20, 0);
}

void setcur(Console& con, const Settings& cfg) {
  bool colour = cfg.video.size() >= 4 && same_name(cfg.video.substr(0, 4), "COLO");
  if (colour) {
    con.cursor_shape(6, 7);
  } else {
    con.cursor_shape(12, 13);
  }
}

int nonewline(std::string& s) {
  std::size_t lf = s.find('\n');
  if (lf != std::string::npos) s.erase(lf);
  return s.empty() ? 0 : static_cast<unsigned char>(s[0]);
}

void fcerr(Console& con) {
  con.cputs("\n\r\aFile creation failure! Press ENTER to continue ");
  con.getch();
  leave(0);
}

void warn(Console& con, const std::string& text) {
  if (text.empty()) return;
  chirp(con);
  con.cprintf("\n\r%s\n\r", text.c_str());
}

}  // namespace dz
