#!/usr/bin/env bash
# The inrush schedule, capture list and capture characteristics of the running instrument,
# looked at: NxApp on the simulated board over VNC inside a network namespace of its own,
# driven with nxsim key presses. A1 triggers at 20 A and the quick start keeps two captures
# (the user's profile). The inrush key, the record list, the schedule (display 58); a quick
# start stopped once begun leaves a campaign without captures and the programme's count at
# 2; the schedule's start key (soft key 8) then programs a campaign with waveforms, two
# inrush currents of 60 A on A1, the count reached ends it; the record list, the campaign
# without captures (its delete key disabled), then the programmed one: the capture list
# (display 54) and, with enter, the first capture's characteristics (display 56). One
# 800 x 480 PNG per step.
# Usage: inrush_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=inrush ALIVE_VNC_PORT=5987
source "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT

SOFT2=2 SOFT5=5 SOFT6=6 SOFT8=9 INRUSH=24 DOWN=18 ENTER=13 BACK=10
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
campaigns() { find "$NX_ROOT/tmp/SD" -mindepth 3 -maxdepth 3 -path '*/Inrush/*' -type d 2>/dev/null | sort; }
captures() { find "$1" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | sort; }
said() { grep -c "$1" "$out/run2.log" || true; }

# The first start-up tells of the last power-off and writes the profile.
start 1
key $ENTER
stop
[ -f "$profile" ] || fail "no user profile at $profile"
jq '.InrushConfiguration.CurrentChannelsFilter.Value = "A1"
  | .InrushConfiguration.TriggeringThreshold.Value = 20
  | .InrushConfiguration.TriggeringThreshold.Prefix = " "
  | .InrushConfigurationQuickstart.MaxCount.Value = 2' "$profile" > "$profile.new"
mv "$profile.new" "$profile"

start 2
key $INRUSH
shot inrush_key
key $SOFT6
shot schedule
# The quick start, five seconds ahead, stopped once its campaign has begun: a campaign
# without captures.
key $SOFT2
[ "$(said 'start asked')" -eq 1 ] || fail "the quick start key started nothing"
for _ in $(seq 20); do [ -n "$(campaigns)" ] && break; sleep 1; done
empty="$(campaigns)"
[ -n "$empty" ] || fail "the quick start began no campaign"
key $SOFT8
for _ in $(seq 30); do ls "$empty"/*_stop.iss > /dev/null 2>&1 && break; sleep 1; done
ls "$empty"/*_stop.iss > /dev/null 2>&1 || fail "the stop key did not stop $empty"
sleep 2
shot schedule_count2
# A start less than a minute ahead is moved first; the second press then starts.
key $SOFT8
[ "$(said 'start asked')" -ge 2 ] || key $SOFT8
[ "$(said 'start asked')" -ge 2 ] || fail "the schedule's start key started nothing"
shot schedule_standby
for _ in $(seq 150); do [ "$(campaigns | wc -l)" -eq 2 ] && break; sleep 1; done
campaign="$(campaigns | grep -vxF "$empty" || true)"
[ -n "$campaign" ] || fail "no programmed inrush campaign on the card"
sleep 3
shot schedule_in_progress
"$sim" scenario event inrush start=+1 peak=60 decay=0.3 phases=1 > /dev/null
sleep 6
"$sim" scenario event inrush start=+1 peak=60 decay=0.3 phases=1 > /dev/null
# The second capture is the programme's count: the campaign ends with it.
for _ in $(seq 60); do ls "$campaign"/*_stop.iss > /dev/null 2>&1 && break; sleep 1; done
ls "$campaign"/*_stop.iss > /dev/null 2>&1 || fail "the count reached did not stop $campaign"
[ "$(said 'start asked')" -eq 2 ] || fail "a start more than the quick start and the schedule's"
cp "$campaign"/*_stop.iss "$out/"
sleep 3
shot schedule_stopped
captures "$campaign" > "$out/captures.txt"
[ "$(wc -l < "$out/captures.txt")" -eq 2 ] || fail "not two captures in $campaign: $(cat "$out/captures.txt")"
while read -r c; do
  for f in RMS.icd L1.icw L2.icw L3.icw N.icw; do
    [ -s "$c/$f" ] || fail "no $f in the capture $c"
  done
done < "$out/captures.txt"
(cd "$campaign" && find . -type f | sort) > "$out/campaign_files.txt"
[ -z "$(captures "$empty")" ] || fail "the stopped quick start kept captures"

# The record list, oldest first: the quick start without captures, then the programmed one.
key $SOFT5
sleep 3
shot record_list
key $ENTER
sleep 4
shot capture_list_empty
key $BACK
sleep 3
key $DOWN
key $ENTER
sleep 4
shot capture_list
key $ENTER
sleep 4
shot capture_data
stop
echo "inrush alive: $(wc -l < "$out/captures.txt") captures"
