#!/usr/bin/env bash
# The inrush curves of the running instrument, looked at: NxApp on the simulated board over
# VNC inside a network namespace of its own, driven with nxsim key presses. An inrush quick
# start, an inrush current on the three lines, the stop; the record list, the capture list,
# the capture's characteristics, then its half-cycle RMS curves (display 57) on the first
# filter and on the three currents, and its waveforms, with their soft keys. One 800 x 480 PNG per step.
# Usage: inrush_curves_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
if [ -z "${NX_ALIVE_INSIDE:-}" ]; then
  exec unshare -n -- env NX_ALIVE_INSIDE=1 "$0" "$@"
fi
top="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
ip link set lo up
export NX_ROOT="$(mktemp -d /tmp/nx-inrush-curves-alive.XXXXXX)"
export NX_VNC_PORT="${NX_VNC_PORT:-5989}"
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
# A key held long enough for the 200 ms poller, as a finger would.
key() { "$sim" key press "$1" > /dev/null; sleep 0.6; "$sim" key release "$1" > /dev/null; sleep 1.5; }
shot() { python3 "$top/tests/programs/alive/nxvncshot.py" "$NX_VNC_PORT" "$out/$1.png"; echo "shot $out/$1.png"; }
# Key bits: the soft keys of the panel, inrush, the arrows, enter, back.
SOFT2=2 SOFT5=5 SOFT6=6 SOFT8=9
INRUSH=24 DOWN=18 ENTER=13 BACK=10
captures() { find "$NX_ROOT/tmp/SD" -mindepth 4 -maxdepth 4 -path '*/Inrush/*' -type d 2>/dev/null | sort; }

start() {
  "$top/scripts/run" > "$out/run$1.log" 2>&1 &
  run=$!
  for _ in $(seq 600); do grep -q "start-up done" "$out/run$1.log" 2>/dev/null && break; sleep 0.5; done
  grep -q "start-up done" "$out/run$1.log" || fail "no start-up"
  sleep 3
}

start 1
# The first start-up tells of the last power-off.
key $ENTER

key $INRUSH
key $SOFT6
shot inrush_schedule
key $SOFT2
sleep 6
shot inrush_started
"$sim" scenario event inrush start=+2 duration=1.5 peak=60 phases=123 > /dev/null
sleep 12
key $SOFT8
sleep 4
shot inrush_stopped
captures > "$out/captures.txt"
[ -s "$out/captures.txt" ] || fail "no inrush capture on the card"
key $SOFT5
sleep 3
shot inrush_list
key $DOWN
key $ENTER
sleep 4
shot inrush_capture_list
key $ENTER
sleep 4
shot inrush_capture_data
key $SOFT5
sleep 5
shot inrush_curves_rms
# The filter two down: the three currents.
key $DOWN
key $DOWN
sleep 3
shot inrush_curves_rms_3a
key $SOFT6
sleep 5
shot inrush_curves_wave
stop
echo "inrush curves alive: $(wc -l < "$out/captures.txt") captures"
