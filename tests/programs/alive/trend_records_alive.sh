#!/usr/bin/env bash
# The trend record list and record data of the running instrument, looked at: NxApp on the
# simulated board over VNC inside a network namespace of its own, driven with nxsim key
# presses and a VNC touch. Three trend quick starts, the first while the instrument is in
# "(GMT-05:00) Eastern Time (US and Canada)"; then the trend key shows the list (display 88),
# enter on the second row its parameters (87), and soft key 6 with the touch delete button on
# the third removes its folder from the card. One 800 x 480 PNG per step.
# Usage: trend_records_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
if [ -z "${NX_ALIVE_INSIDE:-}" ]; then
  exec unshare -n -- env NX_ALIVE_INSIDE=1 "$0" "$@"
fi
top="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
ip link set lo up
export NX_ROOT="$(mktemp -d /tmp/nx-trend-records-alive.XXXXXX)"
export NX_VNC_PORT="${NX_VNC_PORT:-5983}"
build="${NX_BUILD_DIR:-$top/build}"
sim="$build/platform/nxsim"
unset DISPLAY

run=""
start() {
  "$top/scripts/run" > "$out/run$1.log" 2>&1 &
  run=$!
  for _ in $(seq 600); do grep -q "start-up done" "$out/run$1.log" 2>/dev/null && break; sleep 0.5; done
  grep -q "start-up done" "$out/run$1.log"
  sleep 3
}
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
tap() { python3 "$top/tests/programs/alive/nxvnctap.py" "$NX_VNC_PORT" "$1" "$2"; sleep 1.5; }
# Key bits: soft keys 1 to 8 of the panel, trend, enter, back, down.
SOFT2=2 SOFT6=6 SOFT7=7 SOFT8=9 TREND=21 ENTER=13 BACK=10 DOWN=18
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
campaigns() { find "$NX_ROOT/tmp/SD" -mindepth 3 -maxdepth 3 -path '*/Trend/*' -type d 2>/dev/null | sort; }
zone() {
  jq --arg z "$1" '.DateTime.TimeZone.Value = $z' "$profile" > "$profile.new"
  mv "$profile.new" "$profile"
  jq -e --arg z "$1" '.DateTime.TimeZone.Value == $z' "$profile" > /dev/null || fail "zone $1 not in $profile"
}
# From the trend list: the schedule, a quick start, a few periods, the stop.
quickstart() {
  key $TREND
  key $SOFT6
  shot "schedule_$1"
  key $SOFT2
  sleep 14
  key $SOFT8
  sleep 4
  shot "stopped_$1"
  key $BACK
}

start 1
key $BACK
stop
[ -f "$profile" ] || fail "no user profile at $profile"
zone "(GMT-05:00) Eastern Time (US and Canada)"
start 2
quickstart 1
stop
zone "(GMT) Coordinated Universal Time"
start 3
quickstart 2
quickstart 3
stop
[ "$(campaigns | wc -l)" -eq 3 ] || fail "not three trend campaigns: $(campaigns)"
campaigns > "$out/campaigns_before.txt"

start 4
# The list while the reader walks the card, then its rows.
"$sim" key press $TREND > /dev/null; sleep 0.6; "$sim" key release $TREND > /dev/null
shot list_reading
sleep 3
shot list
key $DOWN
shot list_second_selected
key $ENTER
sleep 2
shot record_data
key $BACK
sleep 2
shot list_back
key $DOWN
key $SOFT7
shot delete_armed
# The touch delete button, under the rows right of the middle.
tap 450 387
sleep 3
shot list_after_delete
stop
campaigns > "$out/campaigns_after.txt"
[ "$(campaigns | wc -l)" -eq 2 ] || fail "not two trend campaigns left: $(campaigns)"
echo "trend records alive: $(wc -l < "$out/campaigns_after.txt") campaigns left"
