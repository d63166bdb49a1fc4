/*
 * Keeps the jobs in one table that is searched from the front in two ways: parse_switch goes from
 * an argument's letters to a Job, and job_info from a Job to its row. The order of the rows
 * therefore decides both which letter wins and which row stands for a job listed twice.
 */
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

// Built on the first call and kept until the program ends, so references to its rows stay valid.
// The orphan scan has no letter and is reached as the fallback.
const std::vector<JobInfo>& job_table() {
  static const std::vector<JobInfo> table = {
      {.job = Job::kLimits,
       .letter = 's',
       .banner = "ZIVORUVA v%s",
       .entry = run_limit_editor,
       .completes_cut_short_updates = true},
      {.job = Job::kAdd,
       .letter = 'a',
       .banner = "ZIZIZAZ v%s",
       .entry = run_manual_entry,
       .completes_cut_short_updates = true},
      {.job = Job::kList, .letter = 'l', .banner = "ZEVAVARE v%s", .entry = run_area_listing},
      {.job = Job::kRemove,
       .letter = 'x',
       .banner = "ZEDUD v%s",
       .entry = run_area_removal,
       .completes_cut_short_updates = true},
      {.job = Job::kTimer, .letter = 't', .entry = run_poll_timer},
      {.job = Job::kPollMaker, .letter = 'p', .banner = "RORUVOD v%s", .entry = run_poll_maker},
      {.job = Job::kColor,
       .letter = 'c',
       .banner = "ZUTCOLOR v%s",
       .entry = run_color_setup,
       .pause_after_banner = true},
      {.job = Job::kUsage, .letter = '?', .entry = show_usage, .reads_zut_cfg = false},
      {.job = Job::kUsage, .letter = 'h', .entry = show_usage, .reads_zut_cfg = false},
      {.job = Job::kOrphanScan,
       .banner = "ZUT Orphan Message Scanner <v.%s>",
       .entry = run_orphan_scan,
       .completes_cut_short_updates = true},
  };
  return table;
}

const JobInfo& job_info(Job job) {
  const auto& table = job_table();
  // The result is used without a test for end(), so every Job value needs a row. kUsage has two
  // and finds the '?' one.
  return *std::find_if(table.begin(), table.end(),
                       [job](const JobInfo& j) { return j.job == job; });
}

Job parse_switch(const std::vector<std::string>& args) {
  if (args.empty()) return Job::kOrphanScan;
  std::string first = args.front();
  if (first.find_first_of("-/") == std::string::npos) return Job::kOrphanScan;
  // std::tolower is undefined for negative values other than EOF, so each character goes in as
  // unsigned.
  std::transform(first.begin(), first.end(), first.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const JobInfo& j : job_table()) {
    // The letter may stand anywhere in the argument: -list holds both s and l, and s comes earlier
    // in the table, so it gives kLimits and not kList.
    if (j.letter != '\0' && first.find(j.letter) != std::string::npos) return j.job;
  }
  return Job::kOrphanScan;
}

}  // namespace dz
