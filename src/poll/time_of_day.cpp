/*
 * Takes the time out of a broken-down date and checks typed times by their characters, without
 * converting them to numbers.
 */
#include "poll/time_of_day.hpp"

#include "platform/clock.hpp"

namespace dz {
namespace {

bool digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string time_of_day(const std::tm& local) {
  // "Sun Dec 20 22:47:34 2026\n": the time is at offset 11.
  return asctime_text(local).substr(11, 8);
}

bool is_dialog_time(std::string_view typed) {
  if (typed.size() < 5) return false;
  const std::string_view t = typed.substr(0, 5);
  if (t[2] != ':' || !digit(t[0]) || !digit(t[1]) || !digit(t[3]) || !digit(t[4])) return false;
  if (t[0] > '2' || t[3] > '5') return false;
  // The second digit is limited only after a 2: 19:59 and 23:59 pass, 24:00 does not.
  return t[0] != '2' || t[1] <= '3';
}

}  // namespace dz
