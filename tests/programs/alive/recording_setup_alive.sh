#!/usr/bin/env bash
# The recording set-up pages of the running instrument, looked at: NxApp on the simulated
# board, served over VNC inside a network namespace of its own, driven with nxsim key presses;
# one 800 x 480 PNG per step. Alarm slot 1 defined as the frequency alarm and enabled, trend
# configuration 1 reduced to the frequency, a voltage-transient threshold stepped; the settings
# checked in the user's profile after the power-off.
# Usage: recording_setup_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
if [ -z "${NX_ALIVE_INSIDE:-}" ]; then
  exec unshare -n -- env NX_ALIVE_INSIDE=1 "$0" "$@"
fi
top="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
ip link set lo up
export NX_ROOT="$(mktemp -d /tmp/nx-recording-setup-alive.XXXXXX)"
export NX_VNC_PORT="${NX_VNC_PORT:-5979}"
export NX_SCPI_PORT="${NX_SCPI_PORT:-5025}"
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
  kill -TERM "$run" 2>/dev/null || true
  wait "$run" 2>/dev/null || true
  run=""
}
trap 'stop' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# A key held long enough for the 200 ms poller, as a finger would.
key() { "$sim" key press "$1" > /dev/null; sleep 0.6; "$sim" key release "$1" > /dev/null; sleep 1.5; }
shot() { python3 "$top/tests/programs/alive/nxvncshot.py" "$NX_VNC_PORT" "$out/$1.png"; echo "shot $out/$1.png"; }
SETUP=25 UP=20 DOWN=18 LEFT=23 RIGHT=15 ENTER=13 BACK=10 SOFT6=6 SOFT8=9
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"

start 1
# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
# Alarms: first entry of the measurement menu's second column. The editor opens on slot 1;
# up on the measurement steps from "no alarm" to the frequency alarm, enter stores it
# disabled; left reaches the activation cell, enter enables it.
key $SETUP; key $RIGHT; key $ENTER; shot 01-alarm-list
key $ENTER; shot 02-alarm-editor
key $UP; shot 03-alarm-editor-frequency
key $ENTER; shot 04-alarm-stored
key $LEFT; key $ENTER; shot 05-alarm-enabled
key $BACK; key $BACK
# Trend measurements: first entry; soft key 8 deselects every standard quantity but Hz,
# soft key 6 shows configuration 2.
key $SETUP; key $ENTER; shot 06-trend-measures
key $SOFT8; shot 07-trend-only-frequency
key $SOFT6; shot 08-trend-configuration-2
key $BACK; key $BACK
# Voltage transients: second entry; row 2 is the first threshold; its first digit up.
key $SETUP; key $DOWN; key $ENTER; shot 09-transient-voltage
key $DOWN; key $ENTER; shot 10-transient-threshold-editor
key $UP; key $ENTER; shot 11-transient-threshold-stored
key $BACK; key $BACK
stop

[ -f "$profile" ] || fail "no profile written at $profile"
slot=$(jq -c '.AlarmConfiguration.AlarmNum01' "$profile")
echo "alarm slot 1: $slot"
[ "$(echo "$slot" | jq -c '.Enable.Value')" = true ] || fail "alarm slot 1 not enabled"
[ "$(echo "$slot" | jq -c '.AlarmType.Value')" = '"Hz"' ] || fail "alarm slot 1 is not the frequency alarm"
[ "$(echo "$slot" | jq -c '.TriggeringThreshold.Value')" = 40.5 ] || fail "alarm slot 1 threshold is not 40.5"
# Trend configuration 1 records the frequency alone (bit 0 of the first word; the words'
# top bits are their own index).
measures=$(jq -c '.TrendConfiguration.TrendConfiguration1.Measures' "$profile")
for n in 1 2 3 4; do echo "trend configuration 1 word $n: $(echo "$measures" | jq -r ".MeasuresRegister$n.Value")"; done
[ "$(echo "$measures" | jq -r '.MeasuresRegister1.Value')" = 0x00000001 ] || fail "trend configuration 1 word 1 is not Hz alone"
[ "$(echo "$measures" | jq -r '.MeasuresRegister2.Value')" = 0x40000000 ] || fail "trend configuration 1 word 2 is not empty"
# The first digit of the V1 threshold (9999 kV) stepped up wraps to 0.
v1=$(jq -c '.TransientAndSurgeConfiguration.TransientConfiguration.TransientConfigurationUV.ThresholdDescValuesUV.V.V1' "$profile")
echo "transient V1 threshold: $v1"
[ "$(echo "$v1" | jq -c '.Value')" = 0 ] || fail "the V1 transient threshold was not stored"
[ "$(jq -c '.TransientAndSurgeConfiguration.TransientConfiguration.TransientConfigurationUV.ThresholdDescValuesUV.V.V2.Value' "$profile")" = 9999 ] || fail "V2 changed with V1"
echo "recording setup alive: all steps passed"
