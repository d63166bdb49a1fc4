// The FileReader of an open POSIX file. A regular file that changes size
// while it is read (another program cuts it or adds to it) is a read error
// naming the file, never a short or long read that passes for the whole.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.hpp"

namespace dz {

// Takes ownership of fd; path is for the messages.
std::unique_ptr<FileReader> make_posix_reader(int fd, std::string path);

}  // namespace dz
