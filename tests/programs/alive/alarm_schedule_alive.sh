#!/usr/bin/env bash
# The alarm schedule and the alarm record data on the running instrument: alarm slot 1
# "Vrms" > 250 V enabled in the user's profile, the alarm key and the memory key bring the
# schedule (display 3), its start key (soft key 8) programs the recording, two swells of V1 to
# 260 V in the scenario, the same key stops it; the folder key shows the list, enter the
# campaign's alarms (display 1), the down key steps the filter to "L2". One shot per step.
# Usage: alarm_schedule_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=alarm-schedule ALIVE_VNC_PORT=5986
source "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT

ALARM=16 BACK=10 ENTER=13 DOWN=18 SOFT5=5 SOFT6=6 SOFT8=9
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
alarmFolders() { find "$NX_ROOT/tmp/SD" -mindepth 3 -maxdepth 3 -path '*/Alarm/*' -type d 2>/dev/null | sort; }

start 1
key $BACK
stop
[ -f "$profile" ] || fail "no user profile at $profile"
path="$(jq -c '[paths(objects) | select(.[-1] == "AlarmNum01")] | first' "$profile")"
[ "$path" != "null" ] || fail "no alarm slot 1 in $profile"
jq --argjson p "$path" 'setpath($p + ["Enable", "Value"]; true)
  | setpath($p + ["AlarmType", "Value"]; "Vrms")
  | setpath($p + ["InequalityDirection", "Value"]; ">")
  | setpath($p + ["TriggeringThreshold", "Value"]; 250)' "$profile" > "$profile.new"
mv "$profile.new" "$profile"

start 2
"$sim" scenario set V1.rms 230 > /dev/null
key $ALARM
shot alarm_key
key $SOFT6
shot schedule
key $SOFT8
shot schedule_started
# The programmed start is at least a minute ahead: wait for the campaign's folder.
for _ in $(seq 240); do [ -n "$(alarmFolders)" ] && break; sleep 1; done
[ -n "$(alarmFolders)" ] || fail "no alarm campaign started on the card"
sleep 6
shot schedule_recording
for _ in 1 2; do
  "$sim" scenario event swell start=+1 duration=2 depth=13.1 phases=1 > /dev/null
  sleep 7
done
key $SOFT8
sleep 5
shot schedule_stopped
kx="$(find "$NX_ROOT/tmp/SD" -path '*/Alarm/*' -name '*.kx' | head -n1)"
[ -n "$kx" ] || fail "no event log under $NX_ROOT/tmp/SD"
cp "$kx" "$out/"
count="$(jq '[keys[] | select(startswith("AlarmNum"))] | length' "$kx")"
[ "$count" -eq 2 ] || fail "$kx holds $count alarms, not 2"
key $SOFT5
sleep 3
shot list
key $ENTER
sleep 3
shot record_data
key $DOWN
key $DOWN
shot record_data_filter_l2
stop
echo "alarm schedule alive: $(basename "$kx") holds $count alarms"
