#!/bin/sh
# The mail loop of MAIL.BAT for a station run on Linux: toss the inbound
# packets, let dezaziv add the areas of homeless messages, and toss again when
# it asks for it (exit code 1). Run it in the station directory, the one that
# holds Zut.Cfg, Squish.Cfg, Msged.Cfg and MAIL.BAT.
#
# DEZAZIV_DRIVE_C names the host directory that drive C: of the station's
# DOS paths stands for (C:\MAIL\Msg is then $DEZAZIV_DRIVE_C/MAIL/Msg).
# TOSSER names the tosser's command (default squish). Not SQUISH: the tosser
# itself reads that variable as the path of its configuration file.
# TOSSER_CFG names its configuration file, given to it with -c (default the
# station's Squish.Cfg, whatever the case of its name: without -c the tosser
# looks for a lower-case squish.cfg only).
: "${DEZAZIV_DRIVE_C:=/}"
: "${TOSSER:=squish}"
export DEZAZIV_DRIVE_C

if [ -z "${TOSSER_CFG:-}" ]; then
  for name in *; do
    case $name in
      [Ss][Qq][Uu][Ii][Ss][Hh].[Cc][Ff][Gg]) TOSSER_CFG=$PWD/$name ;;
    esac
  done
fi
if [ -z "${TOSSER_CFG:-}" ]; then
  echo "mail.sh: no Squish.Cfg in $PWD (run it in the station directory)" >&2
  exit 1
fi

$TOSSER in out squash "-c$TOSSER_CFG"
if dezaziv --yes; then
  : # nothing to toss again
else
  $TOSSER in out squash "-c$TOSSER_CFG"
fi
