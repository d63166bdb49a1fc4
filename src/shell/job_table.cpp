#include "shell/job_table.hpp"

#include <algorithm>
#include <cctype>

#include "area_files/add_new_areas.hpp"
#include "area_files/removal_record.hpp"
#include "areas/area_listing.hpp"
#include "areas/area_removal.hpp"
#include "areas/limit_editor.hpp"
#include "areas/manual_entry.hpp"
#include "color/color_setup.hpp"
#include "intake/orphan_job.hpp"
#include "poll/poll_maker.hpp"
#include "poll/poll_timer.hpp"
#include "shell/usage_screen.hpp"

namespace dz {
namespace {

std::optional<int> orphan_scan(RunContext& ctx) {
  return run_orphan_scan(ctx);
}

}  // namespace

void complete_cut_short_updates(const RunContext& ctx) {
  complete_interrupted_update(ctx);
  complete_interrupted_removal(ctx);
}

const std::vector<JobInfo>& job_table() {
  static const std::vector<JobInfo> table = {
      {Job::kLimits, 's', "ZIVORUVA v%s", run_limit_editor, true, false, true},
      {Job::kAdd, 'a', "ZIZIZAZ v%s", run_manual_entry, true, false, true},
      {Job::kList, 'l', "ZEVAVARE v%s", run_area_listing, true, false, false},
      {Job::kRemove, 'x', "ZEDUD v%s", run_area_removal, true, false, true},
      {Job::kTimer, 't', nullptr, run_poll_timer, true, false, false},
      {Job::kPollMaker, 'p', "RORUVOD v%s", run_poll_maker, true, false, false},
      {Job::kColor, 'c', "ZUTCOLOR v%s", run_color_setup, true, true, false},
      {Job::kUsage, '?', nullptr, show_usage, false, false, false},
      {Job::kUsage, 'h', nullptr, show_usage, false, false, false},
      {Job::kOrphanScan, '\0', "ZUT Orphan Message Scanner <v.%s>", orphan_scan, true, false, true},
  };
  return table;
}

const JobInfo& job_info(Job job) {
  const auto& table = job_table();
  return *std::find_if(table.begin(), table.end(),
                       [job](const JobInfo& j) { return j.job == job; });
}

Job parse_switch(const std::vector<std::string>& args) {
  if (args.empty()) return Job::kOrphanScan;
  std::string first = args.front();
  if (first.find_first_of("-/") == std::string::npos) return Job::kOrphanScan;
  std::transform(first.begin(), first.end(), first.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const JobInfo& j : job_table()) {
    if (j.letter != '\0' && first.find(j.letter) != std::string::npos) return j.job;
  }
  return Job::kOrphanScan;
}

}  // namespace dz
