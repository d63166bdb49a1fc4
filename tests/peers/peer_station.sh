# The tools of the peer tests, sourced by peers_test: a copy of the Linux
# sample station under a short prefix, FidoNet packets written with printf,
# the message counts of Squish bases, and the peers run as the station runs
# them. Expects $src (the source tree), $work (the test's folder), $peers
# (the peers' folder), $bin (a folder on PATH holding dezaziv) and $binkd.

fail() {
  echo "peers_test: FAIL: $*" >&2
  exit 1
}
ok() { echo "peers_test: ok: $*"; }

# station NAME: the Linux sample copied to $work/NAME, its prefix replaced,
# with the folders a station is laid out with. Prints the station's path.
station() {
  local dir=$work/$1 f
  mkdir -p "$dir/Msg/Netmail" "$dir/Inbound" "$dir/Unsecure" "$dir/Partial" "$dir/Outbound" || fail "mkdir $dir"
  for f in "$src"/examples/linux-station/*; do
    [ -f "$f" ] || continue
    sed "s#/srv/fido#$dir#g" "$f" >"$dir/${f##*/}" || fail "copying ${f##*/}"
  done
  chmod +x "$dir"/*.sh
  echo "$dir"
}

# long_tokens FILE: the words of a configuration file of 64 characters or
# more, which overflow the tosser's token buffer.
long_tokens() {
  sed 's/;.*//' "$1" | tr -s ' \t' '\n\n' | awk 'length($0) >= 64'
}

# ---- packets ----------------------------------------------------------------
u8() { printf "\\x$(printf %02x $(($1 & 255)))"; }
u16() {
  u8 $(($1 & 255))
  u8 $((($1 >> 8) & 255))
}
zeros() { head -c "$1" /dev/zero; }
msgid_serial=$((0x4d000000 + $$ % 65536 * 256))

# packet FILE TAG=N ...: a type-2+ packet from the boss node 2:250/0 to the
# station 2:250/107 holding N echomail messages for each TAG, each with an id
# of its own, so that no message is a duplicate of another.
packet() {
  local out=$1 pair tag n i=0
  shift
  {
    # Header: origin and destination node, a date, baud 0, type 2, the nets.
    u16 0; u16 107; u16 2026; u16 11; u16 20; u16 22; u16 16; u16 41; u16 0; u16 2; u16 250; u16 250
    u8 254; u8 0; zeros 8 # product code, revision, no password
    u16 2; u16 2; u16 0   # zones, auxiliary net
    u8 0; u8 1            # capability word copy, byte-swapped
    u8 0; u8 0; u16 1     # product code high, revision minor, capability word
    u16 2; u16 2; u16 0; u16 0; zeros 4
    for pair in "$@"; do
      tag=${pair%=*}
      for n in $(seq "${pair##*=}"); do
        i=$((i + 1))
        msgid_serial=$((msgid_serial + 1))
        u16 2; u16 0; u16 107; u16 250; u16 250; u16 0; u16 0
        printf '20 Dec 26  22:%02d:%02d\0' $((i % 60)) $((i * 7 % 60))
        printf 'All\0Boss Node\0%s message %d\0' "$tag" "$n"
        printf 'AREA:%s\r\001MSGID: 2:250/0 %08x\r' "$tag" "$msgid_serial"
        printf 'Message %d of the test.\r--- peers_test\r * Origin: Boss node (2:250/0)\r' "$i"
        printf 'SEEN-BY: 250/0 107\r\001PATH: 250/0\r\0'
      done
    done
    u16 0
  } >"$out" || fail "writing $out"
}

# ---- message bases ------------------------------------------------------------
# base_file BASE: BASE.sqd, whatever the case of its name's last part.
base_file() {
  local f
  f=$(find "${1%/*}" -maxdepth 1 -iname "${1##*/}.sqd" | head -n 1)
  [ -n "$f" ] && echo "$f"
}

# count BASE: the number of messages in a Squish base's header (0 without one).
count() {
  local f
  f=$(base_file "$1") || { echo 0; return; }
  od --endian=little -An -tu4 -j4 -N4 "$f" | tr -d ' '
}

# area_path STATION TAG: the base path of TAG's EchoArea line in Squish.Cfg.
area_path() {
  awk -v tag="$2" 'toupper($1) == "ECHOAREA" && toupper($2) == toupper(tag) { print $3 }' \
    "$1/Squish.Cfg"
}

# ---- the peers ----------------------------------------------------------------
# environment of the station's jobs: the peers and dezaziv on PATH, no terminal.
run_env() {
  env -i PATH="$bin:$peers/squish/bin:/usr/bin:/bin" TERM=dumb HOME="$work/home" \
    TOSSER=squish "$@"
}

# mail_loop STATION: the station's mail.sh; output in STATION/loop.out.
mail_loop() {
  (cd "$1" && run_env /bin/sh ./mail.sh </dev/null >"$1/loop.out" 2>&1) ||
    fail "mail.sh ended with exit code $?: $(cat "$1/loop.out")"
}

# dezaziv STATION SWITCH ANSWERS: a job of dezaziv with the answers typed.
dezaziv_job() {
  printf '%b' "$3" | (cd "$1" && run_env dezaziv "$2" >"$1/job.out" 2>&1) ||
    fail "dezaziv $2 ended with exit code $?: $(cat "$1/job.out")"
}

# tosses STATION: the number of tosser runs its log holds.
tosses() {
  grep -c 'SQSH Begin' "$1/Squish.Log" 2>/dev/null || true
}

# msged_areas STATION: the area lines of msged -I, after its line of dashes.
msged_areas() {
  (cd "$1" && env -i HOME="$work/home" TERM=dumb "$peers/msged/bin/msged" -I "-c$1/Msged.Cfg" \
    </dev/null >"$1/msged.out" 2>"$1/msged.err") || fail "msged -I ended with exit code $?"
  sed -n '/^-\{79\}$/,$p' "$1/msged.out" | tail -n +2
}

# ---- binkd ----------------------------------------------------------------------
# wait_for WHAT COMMAND...: waits up to a minute for COMMAND to succeed.
wait_for() {
  local what=$1 i
  shift
  for i in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  fail "no $what after a minute"
}

# binkd_start CFG: starts binkd as a daemon on CFG, whose log is CFG's folder's
# binkd.log; prints its process id once it listens, or nothing when its port
# could not be bound within ten seconds (the process has ended then).
binkd_start() {
  local cfg=$1 log=${1%/*}/binkd.log pid i
  "$binkd" -q "$cfg" </dev/null >>"${1%/*}/binkd.out" 2>&1 &
  pid=$!
  for i in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    if grep -q 'servmgr listen on' "$log" 2>/dev/null; then
      echo "$pid"
      return 0
    fi
    sleep 0.1
  done
  binkd_stop "$pid"
}

# binkd_stop PID...: ends binkd daemons by their process ids (each ends its
# own children) and waits for them to go.
binkd_stop() {
  local pid i
  kill "$@" 2>/dev/null
  for pid in "$@"; do
    for i in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  done
}

# free_port: a port to try, never 24554, where the system's own binkd may listen.
free_port() {
  local p
  while :; do
    p=$((20000 + RANDOM % 40000))
    [ "$p" != 24554 ] && echo "$p" && return
  done
}
