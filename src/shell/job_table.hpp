// The table of jobs: per job its switch letter, banner, entry routine and
// what it needs before it runs (Zut.Cfg and the banner, a pause after it).
// The order of the table is the order in which the first argument's letters
// are tested, so one lookup decides the job.
#pragma once

#include <string>
#include <vector>

#include "station/job_end.hpp"
#include "station/run_context.hpp"

namespace dz {

enum class Job { kOrphanScan, kLimits, kAdd, kList, kRemove, kTimer, kPollMaker, kColor, kUsage };

// A job's routine: its exit code, and whether the orphan scan follows.
using JobEntry = JobEnd (*)(RunContext& ctx);

struct JobInfo {
  Job job;
  char letter = '\0';            // switch letter in the first argument; '\0' for none
  const char* banner = nullptr;  // printf format with the version; nullptr for no banner line
  JobEntry entry = nullptr;
  bool reads_zut_cfg = true;        // false: runs before Zut.Cfg is read and without a banner
  bool pause_after_banner = false;  // one second, so the banner can be read
  // Works on the area files: an update or removal an earlier run left
  // unfinished is completed before it starts, so that it sees the files whole.
  bool completes_cut_short_updates = false;
};

// The jobs in the order their letters are tested; the orphan scan last.
const std::vector<JobInfo>& job_table();
const JobInfo& job_info(Job job);

// The job a command line asks for: only the first argument counts, and only
// when it holds "-" or "/"; its first letter found in table order decides.
Job parse_switch(const std::vector<std::string>& args);

}  // namespace dz
