// Reading Zut.Cfg by its fixed line numbers, as the DOS program reads it:
// text mode (CR LF as LF, Ctrl-Z ends the text), 51 reads of at most 79
// characters each (a longer line arrives in pieces that count as lines), the
// value of a line being its text up to the first "|".
// A file that would give a setting the program cannot hold whole (too few
// lines, a value longer than its field, a NUL byte in a value) or use as what
// it is (a limit that is no number, a link address that is no FidoNet
// address, a path that would split or cut the lines written from it) is
// refused with a message naming the line, rather than turned into wrong lines.
// Lines 17 to 19 name DOS paths or, every one of them that is not empty,
// host paths (beginning with "/"): that is the station's form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "station/settings.hpp"

namespace dz {

// The first 51 lines as the DOS reads give them (fewer when the text ends).
std::vector<std::string> zut_cfg_lines(std::string_view text);

// The value of one line: up to the first "|", else the line without its end.
std::string zut_cfg_value(std::string_view line);

struct ZutCfgResult {
  bool ok = false;
  Settings settings;
  std::string error;  // why the file was refused, for the operator
};

ZutCfgResult parse_zut_cfg(std::string_view text);

// zone:net/node with an optional .point, each part decimal digits.
bool is_fidonet_address(std::string_view s);

}  // namespace dz
