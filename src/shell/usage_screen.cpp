/*
 * Holds the usage text and shows it on a cleared screen until a key is pressed. The same text also
 * feeds the --help output.
 */
#include "shell/usage_screen.hpp"

namespace dz {

// The switch letters are repeated here by hand and must follow the job table. The key prompt has
// to stay the last line, without a newline: --help drops everything after the last newline.
const char* const kUsageText =
    "DEZAZIV is a conglomeration of 8 separate programs .. They are:\n"
    "\n"
    "DEZAZIV  - invoked by command line syntax  DEZAZIV (no switches)\n"
    "           Scans a file named BAD.SQD for *AREA* names and adds them to\n"
    "           the MAIL.BAT and SQUISH/MSGED configuration files.\n"
    "VIRUDIRI - invoked by command line syntax  DEZAZIV -t (timer)\n"
    "           Polls your host through ZUTTIMER.BAT at the times in ZUTTIMER.LST.\n"
    "ZEDUD    - invoked by command line syntax DEZAZIV -x\n"
    "           Choose areas to delete from configuration files.\n"
    "ZIZIZAZ  - invoked by command line syntax DEZAZIV -a\n"
    "           Prompts user for official area name(s) to be added to configs.\n"
    "ZEVAVARE - invoked by command line syntax DEZAZIV -l (letter L)\n"
    "           Scans Squish.Cfg and displays each 'echo' message area\n"
    "ZIVORUVA - invoked by command line syntax  DEZAZIV -s\n"
    "           Prompts user for maximum # of messages per area\n"
    "RORUVOD  - invoked by command line sytax   DEZAZIV -p\n"
    "           Generate a poll file for any given node.\n"
    "ZUZOVUVU - invoked by command line syntax DEZAZIV -c\n"
    "           Customize Rodaz Evid colors.\n"
    "\n"
    "Press ENTER to continue .. ";

JobEnd show_usage(RunContext& ctx) {
  ctx.con.clrscr();
  // Passed as an argument, not as the format, so a percent sign in the text would print as it is.
  ctx.con.printf("%s", kUsageText);
  ctx.con.getch();
  // Ends the prompt's line, which the text leaves open.
  ctx.con.out("\n");
  return 0;
}

}  // namespace dz
