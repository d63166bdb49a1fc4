/*
 * Maps the first argument to a job, and a job to its letter and banner, through one ordered table.
 */
#include "shell/jobs.hpp"

#include <algorithm>
#include <cctype>

namespace dz {

const std::vector<JobInfo>& job_table() {
  static const std::vector<JobInfo> table = {
      {Job::kLimits, 's', "ZIVORUVA v%s"},
      {Job::kAdd, 'a', "ZIZIZAZ v%s"},
      {Job::kList, 'l', "ZEVAVARE v%s"},
      {Job::kRemove, 'x', "ZEDUD v%s"},
      {Job::kTimer, 't', nullptr},
      {Job::kPollMaker, 'p', "RORUVOD v%s"},
      {Job::kColor, 'c', "ZUTCOLOR v%s"},
      {Job::kUsage, '?', nullptr},
      {Job::kUsage, 'h', nullptr},
      {Job::kOrphanScan, '\0', "ZUT Orphan Message Scanner <v.%s>"},
  };
  return table;
}

// Expects a row for every Job; a value without one would dereference the end iterator.
const JobInfo& job_info(Job job) {
  const auto& table = job_table();
  return *std::find_if(table.begin(), table.end(),
                       [job](const JobInfo& j) { return j.job == job; });
}

// "/Poll" gives kList, not kPollMaker, since the 'l' row stands above the 'p' row. An argument
// without a dash or slash means the orphan scan.
Job parse_switch(const std::vector<std::string>& args) {
  if (args.empty()) return Job::kOrphanScan;
  std::string first = args.front();
  if (first.find_first_of("-/") == std::string::npos) return Job::kOrphanScan;
  // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values.
  std::transform(first.begin(), first.end(), first.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const JobInfo& j : job_table()) {
    if (j.letter != '\0' && first.find(j.letter) != std::string::npos) return j.job;
  }
  return Job::kOrphanScan;
}

}  // namespace dz
