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

// Calls visit(const TextLine&) for each line of text up to its first Ctrl-Z
// (which, with what follows, is dropped), one after the other, without
// holding them all.
template <class Visit>
void for_each_line(std::string_view text, Visit&& visit) {
  text = text.substr(0, text.find('\x1a'));
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      visit(TextLine{text.substr(start), {}});
      return;
    }
    // Only a CR directly before the LF belongs to the line end; any other CR
    // is part of the body, as DOS text mode leaves it.
    const bool crlf = lf > start && text[lf - 1] == '\r';
    const std::size_t body_end = crlf ? lf - 1 : lf;
    visit(TextLine{text.substr(start, body_end - start), text.substr(body_end, lf + 1 - body_end)});
    start = lf + 1;
  }
}

// The lines of for_each_line.
std::vector<TextLine> split_lines(std::string_view text);

// DOS text mode: CR LF becomes LF and a Ctrl-Z ends the text.
std::string dos_text_mode(std::string_view text);

// The line end new lines take: CR LF when the first line ends in CR LF, else
// LF; if_empty for a file without text.
std::string_view line_end_of(std::string_view text, std::string_view if_empty = "\r\n");

}  // namespace dz
