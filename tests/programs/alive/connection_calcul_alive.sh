#!/usr/bin/env bash
# The electrical connection and calculation methods pages of the running instrument, looked at:
# NxApp on the simulated board, served over VNC inside a network namespace of its own, driven
# with nxsim key presses; the FPGA registers read back with nxsim, one 800 x 480 PNG per step,
# and the settings checked in the user's profile after the power key.
# Usage: connection_calcul_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=connection ALIVE_VNC_PORT=5981
source "$(dirname "$0")/alive_common.sh"

start ""
profile="$NX_ROOT/tmp/User_part/user1_profile/Profile.up"
# "Value" of a key inside a named section of the profile.
setting() { jq -c "[.. | objects | select(has(\"$1\")) | .[\"$1\"] | objects | select(has(\"$2\")) | .[\"$2\"]] | first | if type == \"object\" and has(\"Value\") then .Value else . end" "$profile"; }
SETUP=25 UP=20 DOWN=18 LEFT=23 RIGHT=15 ENTER=13 BACK=10 SOFT1=2 POWER_OFF=26
REG_CONNECTION=0x504 REG_CALC=0x505

# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
# The electrical connection: fourth entry of the measurement menu.
key $SETUP; keys 3 $DOWN; key $ENTER; shot 01-connection-5-wire
echo "connection register $(reg $REG_CONNECTION)"
[ "$(reg $REG_CONNECTION)" = 15 ] || fail "3-phase 5-wire: 0x504 holds $(reg $REG_CONNECTION), not 15"
key $LEFT; shot 02-connection-4-wire
[ "$(reg $REG_CONNECTION)" = 7 ] || fail "3-phase 4-wire: 0x504 holds $(reg $REG_CONNECTION), not 7"
key $DOWN; shot 03-connection-v1v2
[ "$(reg $REG_CONNECTION)" = 183 ] || fail "V3 missing: 0x504 holds $(reg $REG_CONNECTION), not 183"
key $BACK
# The calculation methods: the next entry; right on the nominal frequency.
before=$(reg $REG_CALC)
key $DOWN; key $ENTER; shot 04-calculation-nominal
key $RIGHT; shot 05-calculation-60hz
after=$(reg $REG_CALC)
echo "calculation register $before -> $after"
[ $((before & 1)) = 1 ] && [ $((after & 1)) = 0 ] || fail "bit 0 of 0x505 went $before -> $after"
key $SOFT1; shot 06-real-time-values
"$sim" key tap $POWER_OFF > /dev/null
for _ in $(seq 60); do [ -f "$profile" ] && ! kill -0 $run 2>/dev/null && break; sleep 0.5; done
[ -f "$profile" ] || fail "no profile written at $profile"
ds=$(setting ElectricalConnectionConfiguration DistributionSystem)
mc=$(setting ElectricalConnectionConfiguration MissingChannel)
nf=$(setting NominalValuesConfiguration NominalFrequency)
echo "DistributionSystem $ds MissingChannel $mc NominalFrequency $nf"
[ "$ds" = 7 ] && [ "$mc" = 2 ] && [ "$nf" = 2 ] || fail "profile holds $ds, $mc, $nf"
echo "connection and calculation alive: all steps passed"
