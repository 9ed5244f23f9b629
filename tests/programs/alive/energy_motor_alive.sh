#!/usr/bin/env bash
# The energy tariff pages and the motor nameplate page of the running instrument, looked at:
# NxApp on the simulated board, served over VNC inside a network namespace of its own, driven
# with nxsim key presses, one 800 x 480 PNG per step, and the settings checked in the user's
# profile after the power key.
# Usage: energy_motor_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=energy ALIVE_VNC_PORT=5983
source "$(dirname "$0")/alive_common.sh"

start ""
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
SETUP=25 UP=20 DOWN=18 RIGHT=15 ENTER=13 BACK=10 ENERGY=19 POWER_OFF=26
SOFT2=2 SOFT4=8 SOFT8=9

# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
# Energy mode: third entry of the second column. The base tariff's editor reads 0000.1223;
# the hundredths up three times, the thousandths down twice and the last digit down three
# times make 0.1500.
key $SETUP; key $RIGHT; keys 2 $DOWN; key $ENTER; shot 01-energy-basic-tariff
keys 2 $DOWN; key $ENTER; shot 02-tariff-editor
keys 5 $RIGHT; keys 3 $UP; key $RIGHT; keys 2 $DOWN; key $RIGHT; keys 3 $DOWN; shot 03-tariff-0.1500
key $ENTER; shot 04-tariff-stored
# The specific tariffs: window 1, then the next one; its "Enabled" box checked.
key $SOFT2; shot 05-windows-1
key $SOFT4; shot 06-windows-2
key $ENTER; shot 07-window-2-enabled
# The energy screen: counting started with its last soft key; back in the set-up the tariff
# rows are locked.
key $ENERGY; key $SOFT8; shot 08-energy-counting
key $SETUP; key $RIGHT; keys 2 $DOWN; key $ENTER; shot 09-energy-locked
key $SOFT2; shot 10-windows-locked
# Nameplate: fifth entry of the second column; 60 Hz, then the variator off.
key $SETUP; key $RIGHT; keys 4 $DOWN; key $ENTER; shot 11-nameplate
key $SOFT8; shot 12-nameplate-60hz
key $SOFT4; shot 13-nameplate-no-variator
# The power key asks first while energy counting runs; its last soft key says yes.
"$sim" key tap $POWER_OFF > /dev/null; sleep 2; shot 14-power-off-question
key $SOFT8
for _ in $(seq 60); do [ -f "$profile" ] && ! kill -0 $run 2>/dev/null && break; sleep 0.5; done
! kill -0 $run 2>/dev/null || fail "the instrument did not power off"
[ -f "$profile" ] || fail "no profile written at $profile"
value() { jq -c "[.. | objects | select(has(\"$1\")) | .$1] | first | $2 | if type == \"object\" and has(\"Value\") then .Value else . end" "$profile"; }
tariff=$(value EnergyConfiguration .BaseTariff)
window=$(value EnergyConfiguration .BillingTimeWindows.Values.BillingTimeWindow2.BillingTimeWindowEnabled)
frequency=$(value NamePlateInfo .MotorFrequency)
variator=$(value NamePlateInfo .MotorVariator)
echo "BaseTariff $tariff BillingTimeWindow2 enabled $window MotorFrequency $frequency MotorVariator $variator"
[ "$tariff" = 1500 ] || fail "base tariff kept as $tariff"
[ "$window" = true ] || fail "window 2 not enabled: $window"
[ "$frequency" = 2 ] || fail "motor frequency kept as $frequency"
[ "$variator" = false ] || fail "variator kept as $variator"
echo "energy and motor alive: all steps passed"
