#!/usr/bin/env bash
# Times the orphan scan of build/dezaziv (transcript mode, answering N) against
# `rg -c -a -F AREA:` on the same generated bad-message bases (a quarter of
# their frames freed, some with slack, as after a few tosses) of 256 MiB,
# 1 GiB and 4000 MiB, each whole and damaged (one frame id zeroed at a tenth
# of the file, read by the damaged-base rules), in alternating rounds, on all
# cores and on two (taskset -c 0,1), and prints the median wall times, their
# ratios, the CPU time each took, the scan's peak memory and the machine's
# load with each. The two pinned CPUs are shared with whatever else runs:
# the share of their time that other work took during the rounds is printed
# beside the two-core figures (a busy CPU slows the scan's two threads more
# than rg's one).
# Goal: at most 0.5 times rg's time on all cores, at most 1.0 on two cores,
# peak resident memory under 32 MiB.
#
# Environment: BENCH_DIR (scratch folder, default bench/ in the build folder),
# BENCH_SIZES (base sizes in MiB, default "256 1024 4000"), BENCH_ROUNDS
# (default 5), BENCH_TAGS (default 40), BENCH_CPUS (the two CPUs, default
# 0,1), BUILD_DIR (binaries already built there; default: build the default
# preset into build/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sizes=${BENCH_SIZES:-256 1024 4000}
rounds=${BENCH_ROUNDS:-5}
tags=${BENCH_TAGS:-40}
two_cpus=${BENCH_CPUS:-0,1}
seed=1

if [[ -n ${BUILD_DIR:-} ]]; then
  build=$BUILD_DIR
else
  build=$root/build
  if [[ ! -f $build/build.ninja && ! -f $build/Makefile ]]; then
    (cd "$root" && cmake --preset default >/dev/null)
  fi
  (cd "$root" && cmake --build --preset default --target dezaziv make_bad_sqd >/dev/null)
fi
build=$(cd "$build" && pwd)
dezaziv=$build/dezaziv
make_bad_sqd=$build/make_bad_sqd
bench_dir=${BENCH_DIR:-$build/bench}
echo "scan_vs_rg: the bases ($sizes MiB) and their station go to $bench_dir"
for tool in "$dezaziv" "$make_bad_sqd"; do
  [[ -x $tool ]] || { echo "scan_vs_rg: $tool not built" >&2; exit 1; }
done
command -v rg >/dev/null || { echo "scan_vs_rg: rg (ripgrep) not found" >&2; exit 1; }

# The station: Zut.Cfg line 17 names C:\BENCH, drive C: is the scratch folder.
station=$bench_dir/station
drive_c=$bench_dir/drive_c
base=$drive_c/BENCH/Msg/Bad.Sqd
mkdir -p "$station" "$(dirname "$base")"
{
  for n in $(seq 1 51); do
    case $n in
      16) printf 'COLOR|display\r\n' ;;
      17) printf 'C:\\BENCH|message base directory\r\n' ;;
      18) printf 'C:\\BENCH\\IN|inbound\r\n' ;;
      19) printf 'C:\\BENCH\\OUT|outbound\r\n' ;;
      23) printf '250|boss net\r\n' ;;
      24) printf '1|boss node\r\n' ;;
      25) printf '2:250/1|link of new areas\r\n' ;;
      39) printf '200|default message limit\r\n' ;;
      46) printf '1.0|version\r\n' ;;
      *) printf '|\r\n' ;;
    esac
  done
} >"$station/Zut.Cfg"
# shellcheck disable=SC2016  # -$m200 is the limit option, not an expansion
printf 'EchoArea FIDO.GENERAL C:\\BENCH\\Msg\\FIDOGENE -$m200 2:250/1\r\n' >"$station/Squish.Cfg"

# Bases by size beside the station; the one measured is linked in as Bad.Sqd.
generate() {
  local mib=$1 file=$bench_dir/bases/$1.sqd stamp
  stamp="$mib MiB, $tags tags, seed $seed, $(cksum <"$make_bad_sqd" | cut -d' ' -f1)"
  mkdir -p "$bench_dir/bases"
  if [[ ! -f $file || "$(cat "$file.stamp" 2>/dev/null)" != "$stamp" ]]; then
    echo "generating $file ($mib MiB) ..."
    "$make_bad_sqd" --bulk "$mib" --tags "$tags" --seed "$seed" "$file"
    echo "$stamp" >"$file.stamp"
  fi
  ln -f "$file" "$base"
}

# Both commands start the same way: a subshell in the station folder, input
# from a file, so that neither pays for a pipe or a fork the other does not.
answers=$bench_dir/answers
cpu_file=$bench_dir/cpu
printf 'n\n' >"$answers"
# A command prefix for both (taskset for the two-core rounds).
pin=()
run_scan() {
  (cd "$station" && DEZAZIV_DRIVE_C="$drive_c" exec "${pin[@]}" "$dezaziv" <"$answers")
}
run_rg() {
  (cd "$station" && exec "${pin[@]}" rg -c -a -F AREA: "$base" <"$answers")
}

# The damage: four bytes of a frame id, zeroed and put back in place.
kFrameId='\x53\x44\xae\xaf'
damaged_at=
put_id() { printf '%b' "$1" | dd of="$base" bs=1 seek="$damaged_at" conv=notrunc status=none; }
restore() { [[ -z $damaged_at ]] || put_id "$kFrameId"; damaged_at=; }
trap restore EXIT

# Seconds since the epoch with microseconds, from bash itself (no fork).
now() { echo "${EPOCHREALTIME/,/.}"; }

# The CPU time (user, system) of the commands run so far, into cpu_user and
# cpu_sys in the format of `times` ("0m1.234s"): a builtin, so no fork.
children_cpu() {
  times >"$cpu_file"
  { read -r _ _; read -r cpu_user cpu_sys; } <"$cpu_file"
}
# Seconds of CPU between two "<user> <system>" pairs of children_cpu.
cpu_between() {
  awk -v a="$1" -v b="$2" 'function s(t) { sub(/s$/, "", t); split(t, p, "m")
    return p[1] * 60 + p[2] } BEGIN { split(a, x, " "); split(b, y, " ")
    printf "%.4f", s(y[1]) + s(y[2]) - s(x[1]) - s(x[2]) }'
}

# Busy and total clock ticks of the CPUs in a list like 0,1, from /proc/stat.
cpu_ticks() {
  awk -v list="$1" 'BEGIN { n = split(list, c, ","); for (i = 1; i <= n; i++) want["cpu" c[i]] = 1 }
    $1 in want { busy += $2 + $3 + $4 + $7 + $8 + $9; total += $2 + $3 + $4 + $5 + $6 + $7 + $8 + $9 }
    END { print busy, total }' /proc/stat
}
ticks_per_second=$(getconf CLK_TCK)

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
  print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

load() { echo "load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) CPUs"; }

# Runs one of them once: appends its wall time to the array named by $2 and
# its CPU time to the one named by $3.
timed() {
  local -n walls=$2 cpus=$3
  local t0 t1 c0
  children_cpu
  c0="$cpu_user $cpu_sys"
  t0=$(now); "$1" >/dev/null; t1=$(now)
  children_cpu
  walls+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", b - a }')")
  cpus+=("$(cpu_between "$c0" "$cpu_user $cpu_sys")")
}

# Alternating rounds of both; sets scan_times, rg_times, their CPU times and,
# for pinned rounds, other_share: the share of the pinned CPUs' time that
# went to other work than the two commands.
rounds_of() {
  scan_times=() rg_times=() scan_cpu=() rg_cpu=() other_share=
  local before after c0 ours
  children_cpu
  c0="$cpu_user $cpu_sys"
  [[ ${#pin[@]} -eq 0 ]] || before=$(cpu_ticks "$two_cpus")
  for ((i = 0; i < rounds; i++)); do
    timed run_scan scan_times scan_cpu
    timed run_rg rg_times rg_cpu
  done
  [[ ${#pin[@]} -gt 0 ]] || return 0
  after=$(cpu_ticks "$two_cpus")
  children_cpu
  ours=$(cpu_between "$c0" "$cpu_user $cpu_sys")
  other_share=$(awk -v b="$before" -v a="$after" -v o="$ours" -v hz="$ticks_per_second" 'BEGIN {
    split(b, x, " "); split(a, y, " "); total = y[2] - x[2]
    other = (y[1] - x[1]) / hz - o; if (other < 0) other = 0
    printf "%.0f%%", (total > 0) ? 100 * other * hz / total : 0 }')
}

# Prints the medians of the last rounds and their ratio against the goal.
report() {
  local what=$1 goal=$2 scan_median rg_median
  scan_median=$(median "${scan_times[@]}")
  rg_median=$(median "${rg_times[@]}")
  echo "  $what ($(load)):"
  echo "    dezaziv: median $scan_median s   (${scan_times[*]}); CPU $(median "${scan_cpu[@]}") s"
  echo "    rg:      median $rg_median s   (${rg_times[*]}); CPU $(median "${rg_cpu[@]}") s"
  [[ -z $other_share ]] ||
    echo "    other work on CPUs $two_cpus: $other_share of their time during the rounds"
  awk -v s="$scan_median" -v r="$rg_median" -v b="$size_bytes" -v g="$goal" 'BEGIN {
    printf "    ratio:   %.2f dezaziv/rg (goal <= %s: %s); scan %.2f GiB/s\n", s / r, g,
      (s / r <= g) ? "met" : "MISSED", b / s / 1073741824 }'
}

peak_of_scan() {
if [[ -x /usr/bin/time ]]; then
  peak_kib=$(cd "$station" && DEZAZIV_DRIVE_C="$drive_c" /usr/bin/time -v "$dezaziv" \
    <"$answers" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }')
else
  # A tiny wrapper: run the program, report the child's peak from wait4.
  wrapper=$bench_dir/peak_rss
  if [[ ! -x $wrapper ]]; then
    c++ -O2 -x c++ -o "$wrapper" - <<'CXX' || true
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
int main(int, char** argv) {
  pid_t pid = fork();
  if (pid == 0) { execv(argv[1], argv + 1); _exit(127); }
  int status = 0;
  struct rusage ru {};
  wait4(pid, &status, 0, &ru);
  std::fprintf(stderr, "%ld\n", ru.ru_maxrss);
  return 0;
}
CXX
  fi
  peak_kib=
  if [[ -x $wrapper ]]; then
    peak_kib=$(cd "$station" && DEZAZIV_DRIVE_C="$drive_c" "$wrapper" "$dezaziv" <"$answers" \
      2>&1 >/dev/null | tail -1)
  fi
fi

  if [[ -n $peak_kib ]]; then
    awk -v k="$peak_kib" 'BEGIN { printf "  peak:    %.1f MiB resident (goal < 32 MiB: %s)\n",
      k / 1024, (k < 32768) ? "met" : "MISSED" }'
  else
    echo "  peak:    not measured (no /usr/bin/time, no C++ compiler for the wrapper)"
  fi
}

echo "rounds:  $rounds, alternating, warm page cache; $(load) at the start"
for mib in $sizes; do
  generate "$mib"
  size_bytes=$(stat -c %s "$base")
  for state in whole damaged; do
    if [[ $state == damaged ]]; then
      damaged_at=$("$make_bad_sqd" --frame-at $((size_bytes / 10)) "$base")
      put_id '\x00\x00\x00\x00'
    fi
    # One untimed run of each: the file in the page cache for both, and a
    # check that the scan found the messages (and said the damage).
    out=$(run_scan | tr -d '\r')
    found=$(grep -m1 'homeless messages found' <<<"$out" || true)
    [[ -n $found ]] || { echo "scan_vs_rg: the orphan scan did not report a count" >&2; exit 1; }
    run_rg >/dev/null
    echo "$mib MiB base, $state: $size_bytes bytes, $tags tags; ${found# }"
    if [[ $state == damaged ]]; then
      grep -m1 'is damaged at byte' <<<"$out" | sed 's/^/  /' || {
        echo "scan_vs_rg: the scan did not say the damage" >&2
        exit 1
      }
    fi
    pin=()
    rounds_of
    report "all cores" 0.5
    if command -v taskset >/dev/null; then
      pin=(taskset -c "$two_cpus")
      rounds_of
      report "two cores (taskset -c $two_cpus)" 1.0
      pin=()
    else
      echo "  two cores: not measured (no taskset)"
    fi
    peak_of_scan
    restore
  done
done
