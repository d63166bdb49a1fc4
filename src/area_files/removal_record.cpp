/*
 * Turns the list of chosen paths into record text and back. Writing and parsing both take their
 * heading from header(), so a change to it makes records already on disk unreadable as removal
 * records.
 */
#include "area_files/removal_record.hpp"

#include "area_files/change_record.hpp"
#include "station/station_lock.hpp"
#include "station/station_record.hpp"

namespace dz {

namespace {

std::string header() {
  return "DEZAZIV removal from " + std::string(kAreaFiles);
}

}  // namespace

std::string removal_record_text(const std::vector<std::string>& paths, std::string_view eol) {
  return change_record_text(header(), paths, eol);
}

std::optional<std::vector<std::string>> parse_removal_record(std::string_view text) {
  const std::optional<std::vector<std::string_view>> entries =
      change_record_entries(text, header());
  if (!entries) return std::nullopt;
  // The entries are views that own no bytes; the copies let the result outlive the text.
  return std::vector<std::string>(entries->begin(), entries->end());
}

std::optional<std::vector<std::string>> read_removal_record(const RunContext& ctx) {
  return read_station_record(ctx, StationFile::kRemovalRecord, "a removal cut short",
                             parse_removal_record);
}

}  // namespace dz
