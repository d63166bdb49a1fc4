#!/usr/bin/env bash
# Runs the poll timer of build/dezaziv on a pseudo-terminal (script(1)) with
# a schedule that does not fall due, leaves it BENCH_SECONDS (default 30)
# without a key, and prints the CPU time it used meanwhile and its share of
# one core. Goal: under 1% of one core while it waits.
#
# Environment: BENCH_SECONDS, BUILD_DIR (binaries already built there;
# default: build the default preset into build/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${BENCH_SECONDS:-30}

if [[ -n ${BUILD_DIR:-} ]]; then
  build=$(cd "$BUILD_DIR" && pwd)
else
  build=$root/build
  if [[ ! -f $build/build.ninja && ! -f $build/Makefile ]]; then
    (cd "$root" && cmake --preset default >/dev/null)
  fi
  (cd "$root" && cmake --build --preset default --target dezaziv >/dev/null)
fi
dezaziv=$build/dezaziv
[[ -x $dezaziv ]] || { echo "poll_timer_idle: $dezaziv not built" >&2; exit 1; }
command -v script >/dev/null || { echo "poll_timer_idle: script (util-linux) not found" >&2; exit 1; }

work=$(mktemp -d)
script_pid=
cleanup() {
  exec 3>&- 2>/dev/null || true
  if [[ -n $script_pid ]] && kill -0 "$script_pid" 2>/dev/null; then kill "$script_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The sample station, with one listed time twelve hours from now.
station=$work/C/MAIL
mkdir -p "$station/Inbound" "$station/Outbound"
cp "$root/examples/station/Zut.Cfg" "$root/examples/station/zuttimer.bat" "$station/"
printf '%02d:00\r\n' $(((10#$(date +%H) + 12) % 24)) >"$station/zuttimer.lst"

# Keys go through a FIFO held open on fd 3, so the timer never sees the end of input.
mkfifo "$work/keys"
(cd "$station" && DEZAZIV_DRIVE_C=$work/C TERM=xterm exec script -qfec "exec $dezaziv -t" \
  /dev/null <"$work/keys" >"$work/screen.log") &
script_pid=$!
exec 3>"$work/keys"
printf 'A' >&3  # accept the schedule: the timer starts
sleep 2

pid=$(ps -o pid= --ppid "$script_pid" | tr -d ' ' || true)
[[ -n $pid && -r /proc/$pid/stat ]] || { echo "poll_timer_idle: the timer did not start" >&2; exit 1; }
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)

start_ticks=$(ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
end_ticks=$(ticks)
end_ns=$(date +%s%N)

printf 'x' >&3  # any key but C ends the timer
wait "$script_pid" || true
script_pid=

awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v ns=$((end_ns - start_ns)) 'BEGIN {
  cpu = t / hz; wall = ns / 1e9
  printf "poll timer idle: %.2f s CPU in %.1f s without a key = %.3f%% of one core (goal: under 1%%)\n",
         cpu, wall, 100 * cpu / wall
}'
