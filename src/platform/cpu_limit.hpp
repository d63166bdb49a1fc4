// The CPUs a process may use, from what the kernel says of its limits: the
// cgroup (v2) a process belongs to and that group's CPU bandwidth limit.
// Pure parsers; posix_host reads the files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dz {

// The cgroup v2 path in the text of /proc/self/cgroup (its "0::" line), if
// there is one.
std::optional<std::string> cgroup_v2_path(std::string_view proc_self_cgroup);

// The CPUs a cgroup's cpu.max ("<quota> <period>", or "max <period>" for
// none) allows, rounded up; nullopt when it sets no limit or cannot be read.
std::optional<unsigned> cpus_of_cpu_max(std::string_view cpu_max);

}  // namespace dz
