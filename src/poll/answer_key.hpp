// The key of a single-key question of the poll jobs: read without echo,
// letters folded to upper case. An extended key (0 and its scan code) comes
// back as 0 with its scan code consumed, so that the scan code cannot pass
// for a letter. Ctrl-C and end of input end the run, as every key read does.
#pragma once

#include "platform/console.hpp"

namespace dz {

int read_answer_key(Console& con);

}  // namespace dz
