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
#
# Exit codes (the same table as the README and dezaziv-mail.service):
#   the tosser   0 nothing to toss, 2 echomail sent, 3 netmail tossed,
#                4 echomail tossed: the loop goes on; any other code (1, a
#                fatal error) ends the loop with that code
#   dezaziv      0 nothing more to toss, 1 toss again, 2 a failure (its
#                reason on standard error): the loop ends with 2
# mail.sh ends with 0 when the loop ran as it should.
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

toss() {
  $TOSSER in out squash "-c$TOSSER_CFG"
  code=$?
  case $code in
    0 | 2 | 3 | 4) ;;
    *)
      echo "mail.sh: $TOSSER ended with exit code $code" >&2
      exit "$code"
      ;;
  esac
}

toss
dezaziv --yes
code=$?
case $code in
  0) ;;
  1) toss ;;
  *)
    echo "mail.sh: dezaziv ended with exit code $code" >&2
    exit "$code"
    ;;
esac
exit 0
