// Base file names of new message areas: at most 8 characters from
// A-Z a-z 0-9 _ -, never the name of another area's message base, of a
// message-base file already on disk, of a name generated earlier in the run,
// or of a DOS device (CON, NUL, AUX, PRN, COM1-9, LPT1-9).
// One ShortNames per run gives each area its name once; the Squish.Cfg and
// Msged.Cfg updates both use that name. Pure: the caller gathers the names.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "area_files/short_name_keys.hpp"
#include "area_files/update_plan.hpp"
#include "station/name_set.hpp"
#include "station/new_area.hpp"

namespace dz {

// The tag with its first "." turned into "_", then every character outside
// A-Z a-z 0-9 _ - (a second "." too) turned into "_". Not yet shortened.
std::string base_candidate(std::string_view tag);

class ShortNames {
 public:
  // in_use: names already in use, compared without regard to case.
  explicit ShortNames(const std::vector<std::string>& in_use);
  // One more name in use.
  void add_in_use(std::string_view name);

  // The base name for candidate (a base_candidate), added to the taken names.
  // Longer than 8: its first 4 and last 4 characters; on each clash the next
  // digit of the run ("0" to "9", then again one place further left) goes
  // into it, and the changed name is checked against every name again.
  // At most 8 and free: candidate itself. Shorter and taken: candidate with the
  // smallest number 0, 1, ... appended that makes it free, cut in front of
  // the number to stay within 8. Exactly 8 and taken: the digit procedure.
  // When the digits are used up (80 clashes in a run), the first free name
  // made of the candidate's first characters and a number 0, 1, ...
  std::string short_base_name(std::string_view candidate);

 private:
  bool is_taken(std::string_view name) const;
  std::string take(std::string name);
  std::string numbered(std::string_view stem);
  std::string with_digits(std::string candidate);

  // The names in use and given, by their keys: a name without one is never
  // given, so it needs no place here.
  ShortNameKeys names_;
  std::unordered_map<std::string, unsigned long> next_number_;  // per stem, upper case
  char next_digit_ = '0';
  std::size_t digit_place_ = 1;  // from the end of the name, 1 = last character
};

// Base names of every EchoArea, NetArea, BadArea and DupeArea line of the
// file, except the EchoArea definitions that one of the new areas replaces.
std::vector<std::string> taken_base_names(std::string_view squish_cfg_text,
                                          const NewAreaList& replaced);

// The stems of the Squish message-base files (.SQB .SQD .SQI .SQL .SQO, any
// case) among file names; other names are passed over.
std::vector<std::string> message_base_stems(const std::vector<std::string>& file_names);

// Each new area with its base name, in list order.
UpdatePlan planned_areas(ShortNames& names, const NewAreaList& areas);

}  // namespace dz
