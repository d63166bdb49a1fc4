#!/bin/sh
# Runs the station's mail loop (a copy of examples/station/mail.sh in the
# station directory) from binkd's exec line or from cron: one run at a time,
# later ones wait for it. binkd and cron give a command a bare environment:
# PATH is where dezaziv and the tosser are installed, TOSSER the tosser.
# Set the station directory, drive C: and the tosser to yours.
STATION=/srv/fido/C/MAIL
DEZAZIV_DRIVE_C=/srv/fido/C
PATH=/usr/local/bin:/usr/bin:/bin
TOSSER=${TOSSER:-squish}
export DEZAZIV_DRIVE_C PATH TOSSER
cd "$STATION" || exit 1
exec flock /run/lock/dezaziv-mail.lock /bin/sh "$STATION/mail.sh" </dev/null
