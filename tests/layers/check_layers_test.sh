#!/usr/bin/env bash
# scripts/check_layers holds on the tree and fails on each kind of include
# it exists to stop, each added to a copy of one file of the tree.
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
