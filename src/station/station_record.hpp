// The records a job keeps in the station directory while it changes several
// station files (an update, a removal): written durably before the first
// change, removed after the last, so that the next run that finds one knows
// the job was cut short. The caller owns the text's form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "station/run_context.hpp"

namespace dz {

Status write_station_record(const RunContext& ctx, StationFile record, const std::string& text);

// Removes the record and flushes the directory; a record that cannot be
// removed is reported.
void remove_station_record(const RunContext& ctx, StationFile record);

// Whether the record is there.
bool station_record_exists(const RunContext& ctx, StationFile record);

// The record's text, nullopt when there is none. One that cannot be read is
// reported as "<name> of <what> cannot be read (<why>); it is removed." and
// removed; so is one that parse (a function of the text that returns an
// optional) refuses.
std::optional<std::string> read_station_record_text(const RunContext& ctx, StationFile record,
                                                    std::string_view what);
void discard_station_record(const RunContext& ctx, StationFile record, std::string_view what,
                            std::string_view why);

template <class Parse>
auto read_station_record(const RunContext& ctx, StationFile record, std::string_view what,
                         Parse parse) -> decltype(parse(std::string_view())) {
  const std::optional<std::string> text = read_station_record_text(ctx, record, what);
  if (!text) return std::nullopt;
  auto parsed = parse(std::string_view(*text));
  if (!parsed) discard_station_record(ctx, record, what, "not written by this program");
  return parsed;
}

}  // namespace dz
