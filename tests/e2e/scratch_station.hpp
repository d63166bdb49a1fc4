// The scratch station for the end-to-end runs: a copy of the sample station
// with drive C: in a fresh temporary folder, the station in C/MAIL with its
// Msg, Inbound and Outbound folders and the bad-message base written by
// make_bad_sqd from the station's description. Removed afterwards.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_dir.hpp"

namespace dz::e2e {

class ScratchStation {
 public:
  ScratchStation();

  // The station folder, where the program runs.
  std::string dir() const { return root_.path() + "/C/MAIL"; }
  // Turns the copy into host form, as the Linux tosser writes and reads it:
  // Zut.Cfg lines 17 to 19 and the message-base paths of the other files
  // become host paths, every file LF lines, the bad-message base BAD.sqd;
  // drive C: is then an empty folder, so nothing is found through it.
  void host_form();
  // DEZAZIV_DRIVE_C pointing at the scratch drive.
  std::vector<std::pair<std::string, std::string>> env() const;
  // The whole file, relative to dir(); empty when it cannot be read.
  std::string read(std::string_view name) const;
  // Every file under dir() by its relative name, with its bytes.
  std::map<std::string, std::string> files() const;

 private:
  test::TempDir root_;
  std::string drive_ = "/C";  // below root_
};

// The sample station's file, as bundled.
std::string sample_file(std::string_view name);

}  // namespace dz::e2e
