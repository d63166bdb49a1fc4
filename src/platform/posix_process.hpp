// What the lock file and the busy flags ask of the machine about the
// process that wrote them: whether it still runs here, and when the machine
// started (a flag written before that is left from before a restart, its
// process id meaningless now).
#pragma once

#include <ctime>
#include <optional>
#include <string_view>

namespace dz {

// Whether a process of that id runs on this machine; one of another user
// runs too (kill answers EPERM).
bool posix_process_running(int pid);

// When this machine started; nullopt where it cannot be told.
std::optional<std::time_t> posix_boot_time();

// The start time in the text of /proc/stat (its "btime" line).
std::optional<std::time_t> proc_stat_boot_time(std::string_view text);

}  // namespace dz
