#include "shell/job_table.hpp"

#include <algorithm>
#include <cctype>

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

const std::vector<JobInfo>& job_table() {
  static const std::vector<JobInfo> table = {
      {Job::kLimits, 's', "ZIVORUVA v%s", run_limit_editor, true, false},
      {Job::kAdd, 'a', "ZIZIZAZ v%s", run_manual_entry, true, false},
      {Job::kList, 'l', "ZEVAVARE v%s", run_area_listing, true, false},
      {Job::kRemove, 'x', "ZEDUD v%s", run_area_removal, true, false},
      {Job::kTimer, 't', nullptr, run_poll_timer, true, false},
      {Job::kPollMaker, 'p', "RORUVOD v%s", run_poll_maker, true, false},
      {Job::kColor, 'c', "ZUTCOLOR v%s", run_color_setup, true, true},
      {Job::kUsage, '?', nullptr, show_usage, false, false},
      {Job::kUsage, 'h', nullptr, show_usage, false, false},
      {Job::kOrphanScan, '\0', "ZUT Orphan Message Scanner <v.%s>", orphan_scan, true, false},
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
