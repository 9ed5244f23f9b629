#!/usr/bin/env bash
# The monitoring function on the running instrument: NxApp on the simulated board inside a
# network namespace of its own, a monitoring profile "Alive" in the user's pool and the
# monitoring quick start set to 2 "min" on it in the user's profile; the monitoring key, soft
# key 6 (the schedule) and soft key 2 (quick start); after its end the session's folder on
# the card holds its stop file, ended on its date, and the folders of its alarm, transient and
# trend recordings.
# Usage: monitoring_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=monitoring ALIVE_VNC_PORT=5988
source "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT
MONITORING=17 BACK=10 SOFT2=2 SOFT6=6
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
pool="$NX_ROOT/tmp/User_part/monitor_profiles"

start 1
key $BACK
stop
[ -f "$profile" ] || fail "no user profile at $profile"
# The monitoring profile: the user's alarm, transient and first trend set-ups.
mkdir -p "$pool"
jq '{AlarmConfiguration, TransientAndSurgeConfiguration,
     TrendConfiguration: {TrendConfiguration1: .TrendConfiguration.TrendConfiguration1},
     MonitorExtraParameters: {}}' "$profile" > "$pool/Alive.mup"
jq '.MonitorConfigurationQuickstart.Duration.Value = 2
  | .MonitorConfigurationQuickstart.DurationUnit.Value = "min"
  | .MonitorConfigurationQuickstart.ProfileName.Value = "Alive"' "$profile" > "$profile.new"
mv "$profile.new" "$profile"
jq -e '.MonitorConfigurationQuickstart.ProfileName.Value == "Alive"' "$profile" > /dev/null ||
  fail "the quick start does not name the profile in $profile"

start 2
key $MONITORING
key $SOFT6
key $SOFT2
# The start comes on the second 5-second boundary, the end 2 minutes later.
sleep 240
stop
session="$(find "$NX_ROOT/tmp/SD" -path '*/Monitoring/*' -name '*_stop.mss' | head -n1)"
[ -n "$session" ] || fail "no session stop file under $NX_ROOT/tmp/SD"
cp "$session" "$out/"
dir="$(dirname "$session")"
ls -R "$dir" > "$out/session.txt"
jq -e '.. | objects | select(has("StatusStop")) | .StatusStop.Value == "Date_Reached"' "$session" \
  | grep -q true || fail "$session did not end on its date"
for kind in Alarm Transient Trend; do
  [ -d "$dir/$kind" ] || fail "no $kind folder in $dir"
done
echo "session $dir"
