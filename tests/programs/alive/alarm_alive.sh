#!/usr/bin/env bash
# The alarm recording on the running instrument: NxApp on the simulated board inside a
# network namespace of its own, alarm slot 1 "Vrms" > 250 V enabled in the user's profile,
# the alarm function's schedule quick-started with its soft keys, a swell of V1 to 260 V for
# 2 s in the scenario, then soft key 8 to stop; the campaign's event log on the card holds
# the alarm.
# Usage: alarm_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
if [ -z "${NX_ALIVE_INSIDE:-}" ]; then
  exec unshare -n -- env NX_ALIVE_INSIDE=1 "$0" "$@"
fi
top="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
ip link set lo up
export NX_ROOT="$(mktemp -d /tmp/nx-alarm-alive.XXXXXX)"
export NX_VNC_PORT="${NX_VNC_PORT:-5979}"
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
key() { "$sim" key press "$1" > /dev/null; sleep 0.6; "$sim" key release "$1" > /dev/null; sleep 1.5; }
ALARM=16 BACK=10 SOFT2=2 SOFT6=6 SOFT8=9
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"

start 1
key $BACK
stop
[ -f "$profile" ] || fail "no user profile at $profile"
# Slot 1: Vrms above 250 V on every phase, enabled.
path="$(jq -c '[paths(objects) | select(.[-1] == "AlarmNum01")] | first' "$profile")"
[ "$path" != "null" ] || fail "no alarm slot 1 in $profile"
jq --argjson p "$path" 'setpath($p + ["Enable", "Value"]; true)
  | setpath($p + ["AlarmType", "Value"]; "Vrms")
  | setpath($p + ["InequalityDirection", "Value"]; ">")
  | setpath($p + ["TriggeringThreshold", "Value"]; 250)' "$profile" > "$profile.new"
mv "$profile.new" "$profile"
jq -e --argjson p "$path" 'getpath($p + ["Enable", "Value"]) == true' "$profile" > /dev/null ||
  fail "slot 1 not enabled in $profile"

start 2
key $ALARM
key $SOFT6
key $SOFT2
sleep 15 # the quick start begins on the second 5-second boundary
# V1 at 260 V for 2 s.
"$sim" scenario set V1.rms 260 > /dev/null
sleep 2
"$sim" scenario set V1.rms 230 > /dev/null
sleep 6
key $SOFT8
sleep 5
stop
kx="$(find "$NX_ROOT/tmp/SD" -path '*/Alarm/*' -name '*.kx' | head -n1)"
[ -n "$kx" ] || fail "no event log under $NX_ROOT/tmp/SD"
cp "$kx" "$out/"
jq -e 'has("AlarmNum00001")' "$kx" > /dev/null || fail "$kx holds no AlarmNum00001"
# On L1, ended by the threshold crossing, lasting the swell's 2 s.
python3 - "$kx" <<'PY' || fail "alarm 1 of $kx is not the swell"
import json, re, sys
a = json.load(open(sys.argv[1]))["AlarmNum00001"]
def t(key):
    m = re.match(r"(\d+)-(\d+)-(\d+)_(\d+)h(\d+)m(\d+)s(\d+)", a[key]["Value"])
    y, mo, d, h, mi, s, ns = map(int, m.groups())
    return ((d * 24 + h) * 60 + mi) * 60 + s + ns / 1e9
duration = t("EndTime") - t("StartTime")
print(f"alarm 1: {a['AlarmType']['Value']} on {a['Channel']['Value']}, {duration:.3f} s, {a['TypeOfEnding']['Value']}")
ok = a["Channel"]["Value"] == "L1" and abs(duration - 2.0) <= 0.1 and a["TypeOfEnding"]["Value"] == "threshold crossing"
sys.exit(0 if ok else 1)
PY
echo "alarm alive: $(basename "$kx") holds $(jq '[keys[] | select(startswith("AlarmNum"))] | length' "$kx") alarm(s)"
