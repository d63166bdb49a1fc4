// The table of jobs: switch letter, banner and the order in which the first
// argument's letters are tested. One table drives the switch test and the
// banner; the entry routines are bound in dezaziv.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/station.hpp"

namespace dz {

struct JobInfo {
  Job job;
  char letter;         // switch letter in the first argument
  const char* banner;  // printf format with the version, nullptr for none
};

// The jobs in the order their letters are tested.
const std::vector<JobInfo>& job_table();
const JobInfo& job_info(Job job);

// The job a command line asks for: only the first argument counts, and only
// when it holds "-" or "/"; its first letter found in table order decides.
Job parse_switch(const std::vector<std::string>& args);

}  // namespace dz
