/*
 * Reads the three area files once at construction and again at each check, so the fixture must
 * outlive the snapshot.
 */
#include "support/area_files_snapshot.hpp"

#include <gtest/gtest.h>

namespace dz::test {

AreaFilesSnapshot::AreaFilesSnapshot(const StationFixture& st)
    : squish(st.read("Squish.Cfg")),
      msged(st.read("Msged.Cfg")),
      mail(st.read("MAIL.BAT")),
      st_(&st) {}

void AreaFilesSnapshot::expect_unchanged() const {
  EXPECT_EQ(st_->read("Squish.Cfg"), squish);
  EXPECT_EQ(st_->read("Msged.Cfg"), msged);
  EXPECT_EQ(st_->read("MAIL.BAT"), mail);
}

void AreaFilesSnapshot::expect_untouched() const {
  expect_unchanged();
  // A backup left behind shows that a rewrite began, even if the contents match again.
  for (const char* backup : {"squish.bak", "msged.bak", "mail.bak"}) {
    EXPECT_FALSE(st_->exists(backup)) << backup;
  }
}

}  // namespace dz::test
