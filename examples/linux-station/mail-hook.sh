#!/bin/sh
# Runs the station's mail loop (mail.sh) from binkd's exec line or from cron:
# one run at a time, later ones wait for it. binkd and cron give a command a
# bare environment, so the programs' folder and the tosser are named here.
STATION=/srv/fido
PATH=/usr/local/bin:/usr/bin:/bin
TOSSER=${TOSSER:-squish}
export PATH TOSSER
cd "$STATION" || exit 1
exec flock "$STATION/mail.lock" /bin/sh "$STATION/mail.sh" </dev/null
