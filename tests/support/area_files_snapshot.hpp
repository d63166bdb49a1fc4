// The three area files of a test station (Squish.Cfg, Msged.Cfg, MAIL.BAT)
// as they stood when the snapshot was taken, and the checks that a run left
// them so. Take it before the run: as a fixture member after the station,
// or again after the test has written the files.
#pragma once

#include <string>

#include "support/station_fixture.hpp"

namespace dz::test {

class AreaFilesSnapshot {
 public:
  explicit AreaFilesSnapshot(const StationFixture& st);

  // Each of the three reads as it did, byte for byte.
  void expect_unchanged() const;
  // ... and none of them was backed up either: no rewrite was begun.
  void expect_untouched() const;

  std::string squish, msged, mail;

 private:
  const StationFixture* st_;
};

}  // namespace dz::test
