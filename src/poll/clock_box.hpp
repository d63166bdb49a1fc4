// The poll timer's clock box as pieces of text: row by row (1-based screen
// rows), each piece a run of CP437 bytes in one text colour, columns counted
// from the box's left edge. Also the drift of the box across the screen.
// Pure; drawing is the timer's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dz {

constexpr int kLastBoxColumn = 57;  // a 24-column box ends at column 80
constexpr int kTimeOffset = 14;     // the time starts this far right of the left edge
constexpr int kTimeRow = 2;
constexpr int kTimeColor = 2;

struct BoxPiece {
  std::string text;
  int color = 3;
};

struct BoxRow {
  int row = 1;
  std::vector<BoxPiece> pieces;
};

// The title, the time, the separator (with the blinking "InBound" mark when
// mail came in), one row per entry and the bottom edge with the version.
std::vector<BoxRow> clock_box_rows(const std::vector<std::string>& schedule, std::string_view time,
                                   std::string_view version, bool inbound_mail);

// The box's left edge at the next redraw: one column right, from column 1
// to kLastBoxColumn and back to 1. 0 before the first redraw.
int next_box_column(int column);

}  // namespace dz
