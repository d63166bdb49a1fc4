// Creating a small file that must not exist yet (the lock file, a busy
// flag) so that nobody ever finds it empty or half written, not even after
// a kill or a power cut: its bytes go to a temporary file beside it, synced,
// and that is linked into place (a link, like O_EXCL, fails on a name that
// is taken). Where the file system refuses links: an exclusive create, a
// write and a sync, the one form a kill can cut short.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace dz {

enum class WholeLinks { kTry, kRefused };

struct WholeCreate {
  int err = 0;       // 0: made; EEXIST: a file of that name is there
  std::string what;  // else: the step that failed ("create", "write", ...)
  std::string path;  // and the path it failed on
  // The temporary file went before it was linked (removed as a leftover by
  // another program): worth another try.
  bool vanished = false;
};

// kRefused skips the link (as a file system that refuses links does).
WholeCreate create_whole(const std::string& path, std::string_view bytes, mode_t mode,
                         WholeLinks links = WholeLinks::kTry);

}  // namespace dz
