// The menu program's file as the colour job holds it: where it lies, the
// name it has on disk, the image being edited and what the file held when it
// was last read or written (to notice a change made behind the editor's back).
#pragma once

#include <string>

#include "color/color_record.hpp"

namespace dz {

struct MenuProgram {
  std::string path;  // host path
  std::string name;  // file name as spelt on disk
  ColorImage image;
  std::string on_disk;
};

}  // namespace dz
