#!/usr/bin/env bash
# The transient and surge schedule and capture list of the running instrument, looked at:
# NxApp on the simulated board over VNC inside a network namespace of its own, driven with
# nxsim key presses. The transient key, the schedule (display 83), the type stepped to
# "SURGE & TRANSIENT", a programmed start, a transient and a surge on V1, the stop; then the
# record list and, with enter, the capture list (display 81) and its filter. One 800 x 480
# PNG per step.
# Usage: transient_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
if [ -z "${NX_ALIVE_INSIDE:-}" ]; then
  exec unshare -n -- env NX_ALIVE_INSIDE=1 "$0" "$@"
fi
top="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
ip link set lo up
export NX_ROOT="$(mktemp -d /tmp/nx-transient-alive.XXXXXX)"
export NX_VNC_PORT="${NX_VNC_PORT:-5985}"
build="${NX_BUILD_DIR:-$top/build}"
sim="$build/platform/nxsim"
unset DISPLAY

run=""
stop() {
  if [ -n "$run" ]; then
    kill -TERM "$run" 2>/dev/null || true
    wait "$run" 2>/dev/null || true
  fi
  run=""
}
trap 'stop; rm -rf "$NX_ROOT"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
key() { "$sim" key press "$1" > /dev/null; sleep 0.6; "$sim" key release "$1" > /dev/null; sleep 1.5; }
shot() { python3 "$top/tests/programs/alive/nxvncshot.py" "$NX_VNC_PORT" "$out/$1.png"; echo "shot $out/$1.png"; }
# Key bits: soft keys 1, 5, 6 and 8 of the panel, transient, left, enter.
SOFT2=2 SOFT5=5 SOFT6=6 SOFT8=9 TRANSIENT=22 LEFT=23 UP=20 ENTER=13
campaigns() { find "$NX_ROOT/tmp/SD" -mindepth 3 -maxdepth 3 -path '*/Transient/*' -type d 2>/dev/null | sort; }
captures() { find "$NX_ROOT/tmp/SD" -mindepth 4 -maxdepth 4 -path '*/Transient/*' -type d 2>/dev/null | sort; }

start() {
  "$top/scripts/run" > "$out/run$1.log" 2>&1 &
  run=$!
  for _ in $(seq 600); do grep -q "start-up done" "$out/run$1.log" 2>/dev/null && break; sleep 0.5; done
  grep -q "start-up done" "$out/run$1.log" || fail "no start-up"
  sleep 3
}
# The first start-up tells of the last power-off.
start 1
key $ENTER

key $TRANSIENT
shot transient_key
# The schedule from the memory key, then the type: left steps 2, 1, 3.
key $SOFT6
shot schedule
# The start row is selected: up twice to the type.
key $UP
key $UP
key $LEFT
key $LEFT
shot schedule_type3
key $SOFT8
shot schedule_started
# The programmed start is two whole minutes ahead at the latest, the end one after.
for _ in $(seq 200); do [ -n "$(campaigns)" ] && break; sleep 1; done
[ -n "$(campaigns)" ] || fail "no transient campaign on the card"
sleep 5
shot schedule_in_progress
"$sim" scenario event transient start=+1 peak=900 decay=0.0005 phases=1 > /dev/null
sleep 4
"$sim" scenario event surge start=+1 peak=2500 decay=0.00005 phases=1 > /dev/null
sleep 6
shot schedule_captured
# The programmed end stops it.
sleep 70
shot schedule_stopped
captures > "$out/captures.txt"
key $SOFT5
sleep 3
shot record_list
key $ENTER
sleep 4
shot capture_list
key $SOFT8
shot capture_list_filter
stop
echo "transient alive: $(wc -l < "$out/captures.txt") captures"
