#!/usr/bin/env bash
# BACK after the last trend campaign of the card is deleted on the memory manager's trend
# page: NxApp on the simulated board over VNC inside a network namespace of its own. One short
# trend recorded, the trend folder of the SD card page opened, its only campaign checked and
# deleted, then BACK pressed once and twice. One 800 x 480 PNG per step.
# Usage: memory_last_trend_back_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=memory-last-trend
ALIVE_VNC_PORT=5992
. "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT
SETUP=25 TREND=21 DOWN=18 RIGHT=15 ENTER=13 BACK=10
SOFT2=2 SOFT3=1 SOFT6=6 SOFT7=7 SOFT8=9

mkdir -p "$NX_ROOT/tmp/SD/6103/Photograph"
start 1
key $BACK
# One short trend: quick start from the schedule, a few periods, the stop.
key $TREND; key $SOFT6; key $SOFT2; sleep 14; key $SOFT8; sleep 4; key $BACK
trend="$(find "$NX_ROOT/tmp/SD" -mindepth 3 -maxdepth 3 -path '*/Trend/*' -type d | sort | head -n1)"
[ -n "$trend" ] || fail "no trend campaign on the card"
count="$(find "$NX_ROOT/tmp/SD" -mindepth 3 -maxdepth 3 -path '*/Trend/*' -type d | wc -l)"
[ "$count" = 1 ] || fail "$count trend campaigns on the card, one expected"

# Memory manager: second menu, column 2, row 1; the trend folder is the second row.
key $SETUP; key $SOFT2; key $RIGHT; key $ENTER; shot 01-memory-sd
key $DOWN; key $SOFT3; sleep 3; shot 02-trend-campaigns
# BACK from the campaign list with nothing deleted, then the folder opened again.
key $BACK; sleep 1; shot 02b-back-without-deletion
key $SETUP; key $SOFT2; key $RIGHT; key $ENTER; key $DOWN; key $SOFT3; sleep 3; shot 02c-trend-campaigns-again
# The only campaign checked and deleted.
key $ENTER; key $SOFT7; shot 03-delete-mode
key $ENTER; sleep 3; shot 04-deleted
[ ! -e "$trend" ] || fail "$trend still on the card"
key $BACK; sleep 1; shot 05-after-back
key $BACK; sleep 1; shot 06-after-second-back
stop
grep -n "display\|Display" "$out/run1.log" | tail -n 40 > "$out/displays.txt" || true
echo "memory last trend back alive: shots in $out"
