#!/bin/sh
# Runs the station's mail loop (a copy of examples/station/mail.sh in the
# station directory) from binkd's exec line or from cron: one run at a time,
# later ones wait for it. Set the station directory and drive C: to yours.
STATION=/srv/fido/C/MAIL
DEZAZIV_DRIVE_C=/srv/fido/C
export DEZAZIV_DRIVE_C
cd "$STATION" || exit 1
exec flock /run/lock/dezaziv-mail.lock /bin/sh "$STATION/mail.sh" </dev/null
