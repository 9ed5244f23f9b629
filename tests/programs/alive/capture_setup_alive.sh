#!/usr/bin/env bash
# The inrush, transient and surge set-up pages of the running instrument, looked at: NxApp on
# the simulated board, served over VNC inside a network namespace of its own, driven with nxsim
# key presses; one 800 x 480 PNG per step. The inrush filter stepped to A2, its sensor then
# made unknown, a voltage-transient threshold raised, the surge page shown; the settings
# checked in the user's profile after the power key.
# Usage: capture_setup_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=capture-setup ALIVE_VNC_PORT=5987
source "$(dirname "$0")/alive_common.sh"

start ""
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
SETUP=25 UP=20 DOWN=18 LEFT=23 RIGHT=15 ENTER=13 BACK=10 SOFT5=5 POWER_OFF=26

# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
# Inrush: third entry of the measurement menu's first column; row 1 is the filter, "3A"
# first; right twice wraps to A1, then A2.
key $SETUP; keys 2 $DOWN; key $ENTER; shot 01-inrush-3A
keys 2 $RIGHT; shot 02-inrush-A2-one-tag
# Channel 2's sensor becomes unknown; the page built again marks "A2" invalid.
"$sim" sensor A2 0x03F003F0 > /dev/null; sleep 2
key $BACK; key $ENTER; shot 03-inrush-A2-invalid
key $BACK
# Transient: the entry above; the default 3-phase 5-wire system has a neutral, so the
# voltage page shows a phase-to-neutral set. Row 2 is the first threshold; its first digit up.
key $UP; key $ENTER; shot 04-transient-voltage
key $DOWN; key $ENTER; shot 05-transient-threshold-editor
key $UP; key $ENTER; shot 06-transient-threshold-stored
# Soft key 4 (bit 5): the surge page.
key $SOFT5; shot 07-surge
"$sim" key tap $POWER_OFF > /dev/null
for _ in $(seq 60); do [ -f "$profile" ] && ! kill -0 $run 2>/dev/null && break; sleep 0.5; done
[ -f "$profile" ] || fail "no profile written at $profile"

filter=$(jq -r '.InrushConfiguration.CurrentChannelsFilter.Value' "$profile")
echo "inrush filter: $filter"
[ "$filter" = A2 ] || fail "the inrush filter is $filter, not A2"
v1=$(jq -c '.TransientAndSurgeConfiguration.TransientConfiguration.TransientConfigurationUV.ThresholdDescValuesUV.V.V1.Value' "$profile")
echo "transient V1 threshold: $v1"
# The first digit of 9999 stepped up wraps to 0.
[ "$v1" = 0 ] || fail "the V1 transient threshold was not stored ($v1)"
echo "capture setup alive: all steps passed"
