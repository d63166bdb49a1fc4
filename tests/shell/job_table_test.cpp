#include "shell/job_table.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(ParseSwitch, FirstArgumentDecidesByLetterOrder) {
  struct Case {
    std::vector<std::string> args;
    Job job;
  } cases[] = {
      {{}, Job::kOrphanScan},
      {{"-s"}, Job::kLimits},
      {{"/S"}, Job::kLimits},
      {{"-a"}, Job::kAdd},
      {{"-l"}, Job::kList},
      {{"-x"}, Job::kRemove},
      {{"-t"}, Job::kTimer},
      {{"-p"}, Job::kPollMaker},
      {{"-c"}, Job::kColor},
      {{"-?"}, Job::kUsage},
      {{"-h"}, Job::kUsage},
      {{"/H"}, Job::kUsage},
      {{"-help"}, Job::kList},     // l is tested before h
      {{"-xs"}, Job::kLimits},     // s is tested first
      {{"x"}, Job::kOrphanScan},   // no dash or slash
      {{"-z"}, Job::kOrphanScan},  // no letter of the list
      {{"-l", "-a"}, Job::kList},  // later arguments are never looked at
      {{"foo", "-l"}, Job::kOrphanScan},
      {{"ab-"}, Job::kAdd},  // the dash may stand anywhere
      {{"tp/"}, Job::kTimer},
  };
  for (const Case& c : cases) {
    std::string shown = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(parse_switch(c.args), c.job) << shown;
  }
}

TEST(JobTable, BannersOfEveryJob) {
  EXPECT_STREQ(job_info(Job::kList).banner, "ZEVAVARE v%s");
  EXPECT_STREQ(job_info(Job::kAdd).banner, "ZIZIZAZ v%s");
  EXPECT_STREQ(job_info(Job::kLimits).banner, "ZIVORUVA v%s");
  EXPECT_STREQ(job_info(Job::kPollMaker).banner, "RORUVOD v%s");
  EXPECT_STREQ(job_info(Job::kRemove).banner, "ZEDUD v%s");
  EXPECT_STREQ(job_info(Job::kColor).banner, "ZUTCOLOR v%s");
  EXPECT_STREQ(job_info(Job::kOrphanScan).banner, "ZUT Orphan Message Scanner <v.%s>");
  EXPECT_EQ(job_info(Job::kTimer).banner, nullptr);
}

}  // namespace
}  // namespace dz
