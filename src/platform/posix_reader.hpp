// The FileReader of an open POSIX file: read(), and for a regular file
// memory-mapped stretches that a scan can use in place. A regular file that
// changes size while it is read (another program cuts it or adds to it) is a
// read error naming the file, whether the change shows in its size or as a
// mapped page that vanished.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.hpp"

namespace dz {

// Takes ownership of fd; path is for the messages.
std::unique_ptr<FileReader> make_posix_reader(int fd, std::string path);

}  // namespace dz
