#!/usr/bin/env bash
# The measurement set-up pages of the running instrument, looked at: NxApp on the simulated
# board, served over VNC inside a network namespace of its own, driven with nxsim key presses;
# the FPGA registers read back with nxsim, one 800 x 480 PNG per step, and the settings
# checked in the user's profile after the power-off.
# Usage: measure_setup_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=measure ALIVE_VNC_PORT=5979
source "$(dirname "$0")/alive_common.sh"

# The "Value" of the first object of the profile that holds the key.
setting() { jq -c "[.. | objects | select(has(\"$1\")) | .[\"$1\"]] | first | if type == \"object\" and has(\"Value\") then .Value else . end" "$profile"; }
SETUP=25 UP=20 DOWN=18 LEFT=23 RIGHT=15 ENTER=13 BACK=10 WAVEFORM=11 ENERGY=19 POWER=14
SOFT1=4 SOFT2=2 SOFT3=1 SOFT4=8 SOFT5=5 SOFT6=6 SOFT7=7 SOFT8=9
# Register identifiers 51 (nominal phase-to-neutral voltage) and 54 (connection) live at
# 0x501 and 0x504.
REG_NOMINAL_V=0x501 REG_CONNECTION=0x504
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"

start 1
# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
# Hook-up: fourth entry of the measurement menu; right steps the system from 3 phases 5 wires
# to single phase 2 wires.
key $SETUP; keys 3 $DOWN; key $ENTER; shot 01-hookup
key $RIGHT; shot 02-hookup-single-phase
key $BACK
# Calculation: fifth entry; row 2 is the phase-to-neutral voltage: 230 V + 100000 V.
key $DOWN; key $ENTER; key $DOWN; key $ENTER; shot 03-calculation-editor
key $UP; shot 04-calculation-high-voltage
key $ENTER; shot 05-calculation-stored
sleep 2
[ "$(reg $REG_NOMINAL_V)" = 100230 ] || fail "nominal-voltage register holds $(reg $REG_NOMINAL_V), not 100230"
[ "$(reg $REG_CONNECTION)" = 5 ] || fail "connection register holds $(reg $REG_CONNECTION), not 5 (single phase)"
key $BACK; key $BACK
key $WAVEFORM; shot 06-waveform-summary
# Two KP11 clamps on their 5 A range on A2 and A3, then the identification interrupt.
"$sim" sensor A2 0x000000B0 > /dev/null
"$sim" sensor A3 0x000000B0 > /dev/null
"$sim" irq sensors > /dev/null; sleep 3
# Sensors: fourth entry of the second column; the current tab selects the mode row, down
# the first clamp; its primary's first digit up.
key $SETUP; key $RIGHT; keys 3 $DOWN; key $ENTER; key $SOFT3; shot 07-sensors-current
key $DOWN; key $ENTER; shot 08-sensors-ratio-editor
key $UP; key $ENTER; shot 09-sensors-ratio-stored
key $BACK; key $BACK
# Energy: third entry of the second column; the currency typed as EUR in upper case.
key $SETUP; key $RIGHT; keys 2 $DOWN; key $ENTER; key $DOWN; key $ENTER; key $SOFT1
keys 5 $UP; key $RIGHT; keys 6 $DOWN; key $RIGHT; keys 9 $DOWN; shot 10-energy-currency-editor
key $ENTER; shot 11-energy-currency
key $BACK; key $BACK
key $ENERGY; key $SOFT5; shot 12-energy-screen-cost
# Motor: fifth entry of the second column; soft key 4 switches the variator off.
key $SETUP; key $RIGHT; keys 4 $DOWN; key $ENTER; key $SOFT4; shot 13-motor
key $BACK; key $BACK
key $POWER; key $SOFT6; shot 14-power-motor
stop

[ -f "$profile" ] || fail "no profile written at $profile"
echo "DistributionSystem $(setting DistributionSystem)"
echo "NominalPhaseToNeutralVoltage $(setting NominalPhaseToNeutralVoltage)"
echo "CurrencySymbol $(setting CurrencySymbol)"
echo "MotorVariator $(setting MotorVariator)"
[ "$(setting DistributionSystem)" = 1 ] || fail "distribution system not kept"
[ "$(setting NominalPhaseToNeutralVoltage)" = 100230 ] || fail "nominal voltage not kept"
[ "$(setting CurrencySymbol)" = '"EUR"' ] || fail "currency not kept"
[ "$(setting MotorVariator)" = false ] || fail "variator not kept"
jq -c '[.. | objects | select(has("SensorsRatiosA")) | .SensorsRatiosA] | first' "$profile" > "$out/sensors-a.json"
grep -q 20000 "$out/sensors-a.json" || fail "the A2 ratio 20000/5 is not in $(cat "$out/sensors-a.json")"
echo "measure setup alive: all steps passed"
