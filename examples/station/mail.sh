#!/bin/sh
# The mail loop of MAIL.BAT for a station run on Linux: toss the inbound
# packets, let dezaziv add the areas of homeless messages, and toss again when
# it asks for it (exit code 1). Run it in the station directory, the one that
# holds Zut.Cfg, Squish.Cfg, Msged.Cfg and MAIL.BAT.
#
# DEZAZIV_DRIVE_C names the host directory that drive C: of the station's
# DOS paths stands for (C:\MAIL\Msg is then $DEZAZIV_DRIVE_C/MAIL/Msg).
# SQUISH names the tosser's command.
: "${DEZAZIV_DRIVE_C:=/}"
: "${SQUISH:=squish}"
export DEZAZIV_DRIVE_C

$SQUISH in out squash
if dezaziv --yes; then
  : # nothing to toss again
else
  $SQUISH in out squash
fi
