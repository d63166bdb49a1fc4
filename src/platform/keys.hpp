// The key codes a console read gives, as the PC delivers them: plain keys as
// their byte, extended keys as 0 followed by the PC scan code. One set of
// names for the console, the short-answer input and every job.
#pragma once

namespace dz::key {

constexpr int kExtended = 0;  // first code of an extended key; the scan code follows
constexpr int kCtrlC = 3;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEscape = 27;

// Scan codes, the second code of an extended key.
constexpr int kF1 = 59;
constexpr int kF10 = 68;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPgUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPgDn = 81;
constexpr int kIns = 82;
constexpr int kDel = 83;
constexpr int kF11 = 133;
constexpr int kF12 = 134;

}  // namespace dz::key
