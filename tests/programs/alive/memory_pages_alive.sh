#!/usr/bin/env bash
# The memory manager's pages of the running instrument, looked at: NxApp on the simulated board
# over VNC inside a network namespace of its own, driven with nxsim key presses. Two photos and a
# short trend recorded on the simulated card; the SD card page with the snapshots folder checked
# (its size and its share of the bar graph); the trend campaigns page; the recorded campaign
# copied to the inserted USB key and found there, then deleted from the card; the card page
# with the card removed; the about page's main sub-page. One 800 x 480 PNG per step.
# Usage: memory_pages_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=memory-pages
ALIVE_VNC_PORT=5987
. "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT
PHOTO=0 SETUP=25 TREND=21 DOWN=18 RIGHT=15 ENTER=13 BACK=10
SOFT2=2 SOFT3=1 SOFT6=6 SOFT7=7 SOFT8=9

# A card as the instrument formats it: its model folder is there.
mkdir -p "$NX_ROOT/tmp/SD/6103/Photograph"
start 1
key $BACK
# Two photos of the measurement screen.
photo; photo
photos="$(find "$NX_ROOT/tmp/SD" -path '*/Photograph/*' -mindepth 3 -maxdepth 3 -type d | wc -l)"
echo "snapshot sets on the card: $photos"
# A short trend: quick start from the schedule, a few periods, the stop.
key $TREND; key $SOFT6; key $SOFT2; sleep 14; key $SOFT8; sleep 4; key $BACK
trend="$(find "$NX_ROOT/tmp/SD" -mindepth 3 -maxdepth 3 -path '*/Trend/*' -type d | sort | head -n1)"
[ -n "$trend" ] || fail "no trend campaign on the card"
"$sim" media insert usb > /dev/null; sleep 5

# Memory manager: second menu, column 2, row 1. The first folder (snapshots) is selected.
key $SETUP; key $SOFT2; key $RIGHT; key $ENTER; shot 01-memory-sd
key $ENTER; sleep 2; shot 02-snapshots-checked
# Unchecked again; the trend folder opened.
key $ENTER; key $DOWN; key $SOFT3; sleep 3; shot 03-trend-campaigns
# The recorded campaign checked, copied to the key.
key $ENTER; key $SOFT8; shot 04-transfer-mode
key $ENTER; sleep 5; shot 05-copied
copy="$NX_ROOT/tmp/USB/${trend#"$NX_ROOT/tmp/SD/"}"
[ -d "$copy" ] || fail "no copy of $trend on the key"
ls "$NX_ROOT/tmp/USB/${trend#"$NX_ROOT/tmp/SD/"}/.." > "$out/usb-trend.txt"
diff -r "$trend" "$copy" > /dev/null || fail "the copy $copy differs from $trend"
# Deleted from the card.
key $SOFT7; shot 06-delete-mode
key $ENTER; sleep 3; shot 07-deleted
[ ! -e "$trend" ] || fail "$trend still on the card"
# The card's folders again; the card taken out: no capacity, the eject key disabled.
key $BACK; shot 08-after-back
key $SETUP; key $SOFT2; key $RIGHT; key $ENTER; shot 09-memory-sd-again
"$sim" media remove sd > /dev/null; sleep 5; shot 10-card-removed
"$sim" media insert sd > /dev/null; sleep 5
key $BACK
# About: column 2, row 4.
key $SETUP; key $SOFT2; key $RIGHT; key $DOWN; key $DOWN; key $DOWN; key $ENTER; shot 11-about
stop
echo "memory pages alive: all steps passed"
