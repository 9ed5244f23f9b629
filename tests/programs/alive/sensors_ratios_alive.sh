#!/usr/bin/env bash
# The voltage ratios, current sensors and sensors reversal pages of the running instrument, looked at: NxApp on
# the simulated board, served over VNC inside a network namespace of its own, driven with nxsim
# key presses, one 800 x 480 PNG per step, and the settings checked in the user's profile after
# the power key.
# Usage: sensors_ratios_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=sensors ALIVE_VNC_PORT=5982
source "$(dirname "$0")/alive_common.sh"

start ""
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
SETUP=25 UP=20 DOWN=18 RIGHT=15 ENTER=13 BACK=10 SOFT3=1 SOFT4=8 POWER_OFF=26

# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
# Sensors / Ratios: fourth entry of the second column; the voltage view with its mode row.
key $SETUP; key $RIGHT; keys 3 $DOWN; key $ENTER; shot 01-voltage-ratios
# One ratio per channel by default; right steps to all at 1/1, then to one ratio for all four.
keys 2 $RIGHT; shot 02-voltage-mode
# The ratio's editor: "0001.0 k"; the hundreds digit up twice and the tens digit down once
# make 20.0 kV, then stored.
key $DOWN; key $ENTER; shot 03-voltage-ratio-editor
keys 2 $RIGHT; keys 2 $UP; key $RIGHT; key $DOWN; shot 04-voltage-ratio-20k
key $ENTER; shot 05-voltage-ratio-stored
# The current sensors view: the scenario's four 100 A clamps.
key $SOFT3; shot 06-current-sensors
# Two adapter boxes on inputs 1 and 2: their ratios and the grouping row.
"$sim" sensor A1 0x03F000B0 > /dev/null; "$sim" sensor A2 0x03F000B0 > /dev/null; sleep 3
shot 07-current-adapters
# The first adapter's ratio in its pop-up, titled with the sensor; back leaves it as it was.
key $DOWN; key $ENTER; shot 07b-current-ratio-editor
key $BACK
# Nothing on the neutral input.
"$sim" sensor AN 0x03F003F0 > /dev/null; sleep 3
shot 08-current-neutral-missing
# The reversal view: the first input's box checked.
key $SOFT4; shot 09-reversal
key $ENTER; shot 10-reversal-checked
"$sim" key tap $POWER_OFF > /dev/null
for _ in $(seq 60); do [ -f "$profile" ] && ! kill -0 $run 2>/dev/null && break; sleep 0.5; done
[ -f "$profile" ] || fail "no profile written at $profile"
v1=$(jq -c '.SensorsRatiosConfiguration.RatiosV.Ratios.Values.V1' "$profile")
inv=$(jq -c '.SensorsRatiosConfiguration.SensorsRatiosA.Parameters.Values.A1.SensorInversion | if type == "object" and has("Value") then .Value else . end' "$profile")
echo "V1 $v1 A1 inversion $inv"
[ "$inv" = true ] || fail "A1 reversal not kept: $inv"
[ "$(jq -r '.Primary' <<< "$v1")" = 200 ] && [ "$(jq -r '.PrimaryScale' <<< "$v1")" = k ] ||
  fail "the V1 ratio kept is $v1, not 20.0 kV"
echo "sensors and ratios alive: all steps passed"
