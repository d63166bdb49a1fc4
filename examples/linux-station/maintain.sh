#!/bin/sh
# Maintenance of a Linux station's message bases with the SQ utilities: every
# Squish base in the station's Msg folder, whatever areas it holds today, so
# that no job needs to rewrite this script when areas come and go. Run it in
# the station directory (from cron, or by hand):
#   maintain.sh pack      pack every base (SQPack; the default)
#   maintain.sh info      the structure of every base (SQInfo -q)
#   maintain.sh fix       rebuild every base (SQFix; keeps the old files as
#                         *.xxd and *.xxi, lastread pointers are lost)
#   maintain.sh reindex   rebuild every index (SQReidx)
# The utilities are found on PATH. Exit code 0 when each run succeeded, 1 when
# one failed or there is no base.
msg=$PWD/Msg
job=${1:-pack}

case $job in
  pack | info | fix | reindex) ;;
  *) echo "usage: maintain.sh [pack|info|fix|reindex]" >&2; exit 2 ;;
esac

failed=0
found=0
for file in "$msg"/*.[Ss][Qq][Dd]; do
  [ -f "$file" ] || continue
  found=1
  base=${file%.*}
  case $job in
    pack) sqpack "$file" ;;
    info) sqinfo "$base" -q ;;
    fix) sqfix "$base" ;;
    reindex) sqreidx "$base" ;;
  esac </dev/null || { echo "maintain.sh: $job of $base failed" >&2; failed=1; }
done
if [ "$found" = 0 ]; then
  echo "maintain.sh: no message base in $msg" >&2
  exit 1
fi
exit "$failed"
