#!/bin/sh
# The mail loop of a Linux station in host form: toss the inbound packets,
# let dezaziv add the areas of homeless messages, and toss again when it asks
# for it. Run it in the station directory, the one that holds Zut.Cfg,
# Squish.Cfg and Msged.Cfg.
#
# TOSSER names the tosser's command (default squish; not SQUISH, which the
# tosser reads as the path of its configuration file); dezaziv is found on
# PATH. The tosser runs in the station's empty folder Toss, since it also
# tosses every *.pkt of its current directory, with no input to wait on.
#
# Exit code: 0 when every step succeeded, 1 when one failed (the step is named
# on standard error). The tosser's 0 (nothing to do), 2 (echomail sent),
# 3 (netmail tossed) and 4 (echomail tossed) are success, any other code a
# failure; dezaziv's 0 means done, 1 toss again, any other code a failure.
: "${TOSSER:=squish}"
station=$PWD
config=$station/Squish.Cfg

if [ ! -f "$config" ] || [ ! -f "$station/Zut.Cfg" ]; then
  echo "mail.sh: no Zut.Cfg and Squish.Cfg in $station (run it in the station directory)" >&2
  exit 1
fi

toss() {
  mkdir -p "$station/Toss" || return 1
  status=0
  (cd "$station/Toss" && exec "$TOSSER" in out squash "-c$config" </dev/null) || status=$?
  case $status in
    0 | 2 | 3 | 4) return 0 ;;
    *) echo "mail.sh: the tosser ended with exit code $status" >&2; return 1 ;;
  esac
}

toss || exit 1
status=0
dezaziv --yes </dev/null || status=$?
case $status in
  0) exit 0 ;;
  1) toss || exit 1 ;;
  *) echo "mail.sh: dezaziv ended with exit code $status" >&2; exit 1 ;;
esac
