#!/usr/bin/env bash
# scripts/check_layers holds on the tree and fails on each kind of include
# and call it exists to stop, each added to a copy of one file of the tree.
set -euo pipefail
project=$1
check="$project/scripts/check_layers"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

"$check" "$project/src" >/dev/null || {
  echo "FAIL: the tree itself does not pass"
  failures=1
}

# file to touch | line added | whether the check is to pass
probes=(
  "intake/orphan_job.cpp|#include \"areas/area_listing.hpp\"|fail"
  "areas/manual_entry.cpp|#include \"intake/orphan_job.hpp\"|fail"
  "poll/poll_maker.cpp|#include \"color/color_setup.hpp\"|fail"
  "color/color_setup.cpp|#include <termios.h>|fail"
  "areas/area_listing.cpp|#include <unistd.h>|fail"
  "intake/bad_scan.cpp|#include <sys/stat.h>|fail"
  "station/zut_cfg.cpp|#include <fstream>|fail"
  "area_files/short_names.cpp|#include <filesystem>|fail"
  "platform/screen.cpp|#include <poll.h>|fail"
  "area_files/area_runs.cpp|#include \"intake/bad_scan.hpp\"|fail"
  "station/prompts.cpp|#include \"area_files/area_runs.hpp\"|fail"
  "poll/busy_flag.cpp|#include \"platform/posix_file_system.hpp\"|fail"
  "poll/busy_flag.cpp|#include \"shell/job_table.hpp\"|fail"
  "platform/posix_host.cpp|#include <dirent.h>|pass"
  "shell/main.cpp|#include <unistd.h>|pass"
  "areas/limit_pass.cpp|#include \"area_files/area_runs.hpp\"|pass"
  "intake/orphan_job.cpp|#include <string>|pass"
  # The C library's ways to the disk and the process, however spelt.
  "color/color_record.cpp|FILE* image = std::fopen(path, mode);|fail"
  "intake/frame_walk.cpp|FILE* base = fopen (path, mode);|fail"
  "station/run_log.cpp|const char* named = ::getenv(name);|fail"
  "area_files/short_names.cpp|const int gone = std::remove(path);|fail"
  "areas/limit_pass.cpp|void stop() { std::exit(1); }|fail"
  "poll/flow_lines.cpp|const int status = system(command);|fail"
  "shell/dezaziv.cpp|[[noreturn]] void stop() { abort(); }|fail"
  "color/color_save.cpp|const std::string mode = ctx.host.getenv(name), out = std::snprintf(b, n, f, v);|pass"
  "areas/removal_log.cpp|const Status gone = ctx.fs.remove(path), moved = fs->rename(from, to);|pass"
  "station/prompts.cpp|say(\"cannot rename(it)\"); // exit(1) would leave the terminal raw|pass"
  "platform/posix_host.cpp|const int status = std::system(command);|pass"
  "shell/main.cpp|std::exit(1);|pass"
)
for probe in "${probes[@]}"; do
  IFS='|' read -r file added want <<<"$probe"
  rm -rf "$work/src"
  cp -r "$project/src" "$work/src"
  # Above the file's first include, where an edit would put it.
  sed -i "0,/^#include /s||$added\n&|" "$work/src/$file"
  grep -qxF "$added" "$work/src/$file" || {
    echo "FAIL: could not add '$added' to $file"
    failures=1
    continue
  }
  if "$check" "$work/src" >/dev/null; then got=pass; else got=fail; fi
  if [ "$got" != "$want" ]; then
    echo "FAIL: $file with '$added': check gave $got, expected $want"
    failures=1
  fi
done
[ $failures -eq 0 ] && echo "check_layers: ${#probes[@]} probes as expected"
exit $failures
