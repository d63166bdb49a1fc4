// The process id that a lock file or a busy flag holds, read from its text:
// one decimal number with blanks (spaces, tabs, line ends) around it, as
// this program and the mailers write them. Pure; the process check itself
// is posix_process.
#pragma once

#include <string_view>

namespace dz {

struct ProcessIdText {
  enum Kind {
    kPid,    // pid holds the id (above 0)
    kEmpty,  // nothing but blanks: its owner may still be writing it
    kOther,  // anything else: not a process id this program can judge
  } kind = kOther;
  int pid = 0;
};

ProcessIdText read_process_id(std::string_view text);

}  // namespace dz
