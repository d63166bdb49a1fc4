// Station text files as DOS reads them: lines end in LF or CR LF, a Ctrl-Z
// ends the text, and a line is never split however long it is. Each line
// keeps its own end so that a rewrite can copy it byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dz {

struct TextLine {
  std::string_view body;  // without the line end
  std::string_view end;   // "\r\n", "\n" or "" (last line without an end)
};

// Splits text up to its first Ctrl-Z (which, with what follows, is dropped).
std::vector<TextLine> split_lines(std::string_view text);

// DOS text mode: CR LF becomes LF and a Ctrl-Z ends the text.
std::string dos_text_mode(std::string_view text);

// The line end new lines take: CR LF when the first line ends in CR LF, else
// LF; if_empty for a file without text.
std::string_view line_end_of(std::string_view text, std::string_view if_empty = "\r\n");

}  // namespace dz
