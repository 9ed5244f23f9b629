#!/usr/bin/env bash
# The transient and surge schedule and capture list of the running instrument, looked at:
# NxApp on the simulated board over VNC inside a network namespace of its own, driven with
# nxsim key presses. Wiring "Three phases - 5 wires"; the V1 transient threshold at 1000 V and
# the V1E surge threshold at 500 V in the user's profile. The transient key, the schedule
# (display 83), the type stepped to "SURGE & TRANSIENT", the count to 5, a programmed start,
# a transient of 1200 V and a surge of 900 V on V1, the programmed end; then the record list
# and, with enter, the capture list (display 81) and its filter; the first capture opens its
# transient curves (84), the second its surge curve (85). One 800 x 480 PNG per step.
# Usage: transient_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=transient ALIVE_VNC_PORT=5985
source "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT

SOFT5=5 SOFT6=6 SOFT8=9 TRANSIENT=22 LEFT=23 RIGHT=15 UP=20 DOWN=18 ENTER=13 BACK=10
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
campaigns() { find "$NX_ROOT/tmp/SD" -mindepth 3 -maxdepth 3 -path '*/Transient/*' -type d 2>/dev/null | sort; }
captures() { find "$NX_ROOT/tmp/SD" -mindepth 4 -maxdepth 4 -path '*/Transient/*' -type d 2>/dev/null | sort; }
starts() { grep -c "start asked" "$out/run2.log" || true; }

# The first start-up tells of the last power-off and writes the profile.
start 1
key $ENTER
stop
[ -f "$profile" ] || fail "no user profile at $profile"
# Out of the box every threshold is at its maximum and nothing triggers.
t=.TransientAndSurgeConfiguration
jq "$t.TransientConfiguration.TransientConfigurationUV.ThresholdDescValuesUV.V.V1 = {Prefix: \" \", Value: 1000}
  | $t.SurgeConfiguration.ThresholdDescValuesSurge.V.V1E = {Prefix: \" \", Value: 500}
  | .ElectricalConnectionConfiguration.DistributionSystem.Value = 8" "$profile" > "$profile.new"
mv "$profile.new" "$profile"

start 2
key $TRANSIENT
shot transient_key
# The schedule from the memory key, its start row selected; up twice to the type, whose
# left key steps 1, 3.
key $SOFT6
shot schedule
key $UP
key $UP
key $LEFT
key $LEFT
shot schedule_type3
# The count: its editor's last digit up to 5.
key $DOWN
key $ENTER
keys 3 $RIGHT
keys 4 $UP
key $ENTER
shot schedule_count5
# A start less than a minute ahead is moved first; the second press then starts.
key $SOFT8
[ "$(starts)" -ge 1 ] || key $SOFT8
[ "$(starts)" -ge 1 ] || fail "the schedule's start key started nothing"
shot schedule_standby
for _ in $(seq 150); do [ -n "$(campaigns)" ] && break; sleep 1; done
[ -n "$(campaigns)" ] || fail "no transient campaign on the card"
sleep 3
shot schedule_in_progress
"$sim" scenario event transient start=+1 peak=1200 decay=0.0005 phases=1 > /dev/null
sleep 4
"$sim" scenario event surge start=+1 peak=900 decay=0.00005 phases=1 > /dev/null
sleep 6
captures > "$out/captures.txt"
[ "$(wc -l < "$out/captures.txt")" -eq 2 ] || fail "not two captures on the card: $(cat "$out/captures.txt")"
first="$(sed -n 1p "$out/captures.txt")" second="$(sed -n 2p "$out/captures.txt")"
for f in Measurements.ctc L1.ctw L2.ctw L3.ctw N.ctw; do
  [ -s "$first/$f" ] || fail "no $f in the transient capture $first"
done
for f in 0002.stc 0002.stw; do
  [ -s "$second/$f" ] || fail "no $f in the surge capture $second"
done
# The programmed end, a minute after the start, stops it.
campaign="$(campaigns | head -n1)"
for _ in $(seq 120); do ls "$campaign"/*_stop.tss > /dev/null 2>&1 && break; sleep 1; done
ls "$campaign"/*_stop.tss > /dev/null 2>&1 || fail "the programmed end did not stop $campaign"
sleep 3
shot schedule_stopped
(cd "$campaign" && find . -type f | sort) > "$out/campaign_files.txt"
key $SOFT5
sleep 3
shot record_list
key $ENTER
sleep 4
shot capture_list
# The first row opens the transient's curves, the second the surge's.
key $ENTER
sleep 3
shot transient_curve
key $BACK
key $DOWN
key $ENTER
sleep 3
shot surge_curve
key $BACK
key $UP
key $SOFT8
shot capture_list_filter
stop
echo "transient alive: $(wc -l < "$out/captures.txt") captures"
