#!/usr/bin/env bash
# The alarm and trend set-up pages of the running instrument, looked at: NxApp on the simulated
# board, driven with nxsim key presses from SETUP; one 800 x 480 PNG per step. The alarm list
# changes sub-page both ways and its editor is left by back without a change; Urms is toggled
# on trend configuration 1, the configuration and sub-page keys step; after the power key the
# profile holds the toggled Urms.
# Usage: alarm_trend_pages_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=alarm-trend-pages
ALIVE_VNC_PORT=5983
source "$(dirname "$0")/alive_common.sh"
SETUP=25 RIGHT=15 ENTER=13 BACK=10 SOFT3=1 SOFT4=8 SOFT6=6 POWER_OFF=26
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"

start 1
# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
# "Alarm mode": first entry of the measurement menu's second column, slot 01's editor selected.
key $SETUP; key $RIGHT; key $ENTER; shot 01-alarm-page1
key $SOFT4; shot 02-alarm-page2
key $SOFT3; shot 03-alarm-page1-again
# The editor's pop-up, left by back: the slot stays empty.
key $ENTER; shot 04-alarm-popup
key $BACK; shot 05-alarm-back
key $BACK; key $BACK
# "Trend mode": first entry; enter toggles Urms, the selected quantity.
key $SETUP; key $ENTER; shot 06-trend-page1
key $ENTER; shot 07-trend-urms-toggled
key $SOFT6; shot 08-trend-configuration2
key $SOFT4; shot 09-trend-harmonics
"$sim" key tap $POWER_OFF > /dev/null
for _ in $(seq 60); do kill -0 "$run" 2>/dev/null || break; sleep 0.5; done
stop

[ -f "$profile" ] || fail "no profile written at $profile"
slot=$(jq -c '.AlarmConfiguration.AlarmNum01' "$profile")
echo "alarm slot 1: $slot"
[ "$(echo "$slot" | jq -c '.Enable.Value')" = false ] || fail "alarm slot 1 enabled by back"
measures=$(jq -c '.TrendConfiguration.TrendConfiguration1.Measures' "$profile")
word1=$(echo "$measures" | jq -r '.MeasuresRegister1.Value')
echo "trend configuration 1 word 1: $word1"
# Hz alone by default (bit 0); Urms is bit 2 of the first word.
[ "$word1" = 0x00000005 ] || fail "trend configuration 1 does not hold the toggled Urms beside Hz"
echo "alarm and trend pages alive: all steps passed"
