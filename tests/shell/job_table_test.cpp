#include "shell/job_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "shell/dezaziv.hpp"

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

// A banner is a printf format that takes the version once: one %s, no other
// conversion.
bool takes_the_version_once(std::string_view banner) {
  int versions = 0;
  for (std::size_t at = banner.find('%'); at != std::string_view::npos;
       at = banner.find('%', at + 2)) {
    if (at + 1 == banner.size()) return false;
    if (banner[at + 1] == 's') {
      ++versions;
    } else if (banner[at + 1] != '%') {
      return false;
    }
  }
  return versions == 1;
}

// What dispatch and start-up need of the table, whatever its rows.
TEST(JobTable, EveryRowCanBeReachedAndItsBannerFitsItsRow) {
  const std::vector<JobInfo>& table = job_table();
  ASSERT_FALSE(table.empty());
  std::set<char> letters;
  for (const JobInfo& row : table) {
    SCOPED_TRACE(row.banner != nullptr ? row.banner : std::string("letter ") + row.letter);
    EXPECT_NE(row.entry, nullptr);
    if (row.letter != '\0') {
      // The argument is lowered before the search: a capital would never match.
      EXPECT_EQ(std::tolower(static_cast<unsigned char>(row.letter)), row.letter);
      EXPECT_TRUE(letters.insert(row.letter).second) << "the letter is in the table twice";
      EXPECT_EQ(parse_switch({std::string("-") + row.letter}), row.job);
    }
    // Without Zut.Cfg there is no version to show and no station to complete.
    if (!row.reads_zut_cfg) {
      EXPECT_EQ(row.banner, nullptr);
      EXPECT_FALSE(row.pause_after_banner);
      EXPECT_FALSE(row.completes_cut_short_updates);
    }
    if (row.pause_after_banner) {
      EXPECT_NE(row.banner, nullptr);
    }
    if (row.banner != nullptr) {
      ASSERT_TRUE(takes_the_version_once(row.banner));
      const std::string version(5, '9');  // Zut.Cfg's version field holds five characters
      char line[200];
      const int shown = std::snprintf(line, sizeof line, row.banner, version.c_str());
      EXPECT_LT(shown + 1 + std::strlen(kBannerNotice), 80u) << line << " " << kBannerNotice;
    }
  }
  // What no letter names is the orphan scan, found after every letter.
  EXPECT_EQ(table.back().letter, '\0');
  EXPECT_EQ(table.back().job, Job::kOrphanScan);
  EXPECT_EQ(letters.size() + 1, table.size());
  // Of two letters in one argument, the one earlier in the table decides.
  for (std::size_t i = 0; i + 1 < table.size(); ++i) {
    for (std::size_t j = i + 1; j + 1 < table.size(); ++j) {
      const std::string both = {'-', table[j].letter, table[i].letter};
      EXPECT_EQ(parse_switch({both}), table[i].job) << both;
    }
  }
  // Every job has a row that a command line reaches.
  for (const Job job : {Job::kOrphanScan, Job::kLimits, Job::kAdd, Job::kList, Job::kRemove,
                        Job::kTimer, Job::kPollMaker, Job::kColor, Job::kUsage}) {
    EXPECT_TRUE(std::any_of(table.begin(), table.end(), [job](const JobInfo& row) {
      return row.job == job && (row.letter != '\0' || job == Job::kOrphanScan);
    })) << static_cast<int>(job);
  }
}

}  // namespace
}  // namespace dz
