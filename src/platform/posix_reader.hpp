// The FileReader of an open POSIX file: read(), and for a regular file
// memory-mapped stretches that a scan can use in place.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.hpp"

namespace dz {

// Takes ownership of fd; path is for the messages.
std::unique_ptr<FileReader> make_posix_reader(int fd, std::string path);

}  // namespace dz
