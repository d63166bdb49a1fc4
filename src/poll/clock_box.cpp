/*
 * Builds the clock box from top to bottom as coloured pieces with their screen rows, keeping
 * nothing between calls. The fixed parts are cut for a box 24 columns wide, so the right edge
 * lines up only when the time has eight characters, an entry five and the version four.
 */
#include "poll/clock_box.hpp"

#include "platform/colors.hpp"

namespace dz {
namespace {

constexpr int kFrameColor = colors::kCyan;
constexpr int kMailColor = colors::kLightCyan | colors::kBlink;

std::string repeat(char c, int n) {
  return std::string(static_cast<std::size_t>(n), c);
}

// CP437 box drawing.
constexpr char kDouble = '\xCD', kDoubleLeft = '\xD5', kDoubleRight = '\xB8';
constexpr char kSingle = '\xC4', kBar = '\xB3', kTeeLeft = '\xC3', kTeeRight = '\xB4';
constexpr char kBottomLeft = '\xC0', kBottomRight = '\xD9';

}  // namespace

std::vector<BoxRow> clock_box_rows(const std::vector<std::string>& schedule, std::string_view time,
                                   std::string_view version, bool inbound_mail) {
  std::vector<BoxRow> rows;
  const std::string bar(1, kBar);
  rows.push_back({1,
                  {{std::string{kDoubleLeft, kDouble, kDouble} + "[Zut's Poll Timer]" +
                        std::string{kDouble, kDouble, kDoubleRight},
                    kFrameColor}}});
  rows.push_back({kTimeRow,
                  {{bar + " Real Time:  ", kFrameColor},
                   {std::string(time), kTimeColor},
                   {" " + bar, kFrameColor}}});
  if (inbound_mail) {
    // Both forms of the separator fill 24 columns: here 1 + 7 + 1, seven for InBound, then 1 + 6 +
    // 1.
    rows.push_back({3,
                    {{kTeeLeft + repeat(kSingle, 7) + " ", kFrameColor},
                     {"InBound", kMailColor},
                     {" " + repeat(kSingle, 6) + kTeeRight, kFrameColor}}});
  } else {
    rows.push_back({3, {{kTeeLeft + repeat(kSingle, 22) + kTeeRight, kFrameColor}}});
  }
  int n = 0;
  for (const std::string& entry : schedule) {
    ++n;
    // One-digit numbers get a blank, " # 9" against " #10", which keeps the right bar in line up
    // to 99 entries.
    const std::string number = (n < 10 ? " # " : " #") + std::to_string(n);
    rows.push_back({3 + n, {{bar + number + " Poll at :  " + entry + " " + bar, kFrameColor}}});
  }
  // n now counts the entries: with three, the last is on row 6 and this edge on row 7.
  rows.push_back(
      {4 + n,
       {{std::string{kBottomLeft, kSingle} + "(C)rash" + kSingle + "POLL" + repeat(kSingle, 2) +
             "[" + std::string(version) + "]" + kSingle + kBottomRight,
         kFrameColor}}});
  return rows;
}

int next_box_column(int column) {
  return column + 1 > kLastBoxColumn ? 1 : column + 1;
}

}  // namespace dz
