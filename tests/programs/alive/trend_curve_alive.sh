#!/usr/bin/env bash
# The trend curve screen of the running instrument, looked at: NxApp on the simulated board
# over VNC inside a network namespace of its own, driven with nxsim key presses. The first
# trend set-up records Hz and Vrms; a quick start and its stop, then the record list, the
# record data (display 87) and its "Vrms" key: the trend curves (86) with their filter
# column and soft keys, the filter stepped down, the cursor moved, the zoom out, the
# minimum search. One 800 x 480 PNG per step.
# Usage: trend_curve_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
if [ -z "${NX_ALIVE_INSIDE:-}" ]; then
  exec unshare -n -- env NX_ALIVE_INSIDE=1 "$0" "$@"
fi
top="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
ip link set lo up
export NX_ROOT="$(mktemp -d /tmp/nx-trend-curve-alive.XXXXXX)"
export NX_VNC_PORT="${NX_VNC_PORT:-5987}"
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
# Key bits: the soft keys of the panel, trend, the arrows, enter, back.
SOFT1=4 SOFT2=2 SOFT5=5 SOFT6=6 SOFT7=7 SOFT8=9
TREND=21 UP=20 DOWN=18 LEFT=23 ENTER=13 BACK=10
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
trends() { find "$NX_ROOT/tmp/SD" -mindepth 3 -maxdepth 3 -path '*/Trend/*' -type d 2>/dev/null | sort; }

start() {
  "$top/scripts/run" > "$out/run$1.log" 2>&1 &
  run=$!
  for _ in $(seq 600); do grep -q "start-up done" "$out/run$1.log" 2>/dev/null && break; sleep 0.5; done
  grep -q "start-up done" "$out/run$1.log" || fail "no start-up"
  sleep 3
}

# The first start-up writes the profile; Vrms joins Hz in the first trend set-up.
start 1
key $BACK
stop
[ -f "$profile" ] || fail "no user profile at $profile"
jq '.TrendConfiguration.TrendConfiguration1.Measures.MeasuresRegister1.Value = "0x00000009"' "$profile" > "$profile.new"
mv "$profile.new" "$profile"
start 2

# A quick start from the schedule, a few periods, the stop.
key $TREND
key $SOFT6
key $SOFT2
sleep 8
# A dip on L1 the curves show.
"$sim" scenario event dip start=+2 duration=5 depth=30 phases=1 > /dev/null
sleep 25
key $SOFT8
sleep 4
[ "$(trends | wc -l)" -eq 1 ] || fail "not one trend campaign: $(trends)"
key $BACK
key $TREND
sleep 3
shot trend_list
key $DOWN
key $ENTER
sleep 3
shot trend_record_data
key $SOFT2
sleep 4
shot trend_curve_vrms
# The filter one down, the cursor a few points back, the zoom out, the minimum search.
key $DOWN
sleep 2
shot trend_curve_filter_down
key $LEFT
key $LEFT
shot trend_curve_cursor
key $SOFT7
sleep 3
shot trend_curve_zoom_out
key $SOFT5
sleep 2
shot trend_curve_min
stop
echo "trend curve alive: $(trends | wc -l) campaign"
