#!/usr/bin/env bash
# The power function of the running instrument, looked at: NxApp on the simulated board with
# its default scenario, served over VNC inside a network namespace of its own (only its
# loopback exists there), driven with nxsim key presses; one 800 x 480 PNG per step.
# Usage: power_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=power ALIVE_VNC_PORT=5977
source "$(dirname "$0")/alive_common.sh"
start ""
POWER=14 MENU1=4 MENU2=2 MENU6=6 UP=20 DOWN=18 BACK=10
# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
key $POWER;  shot 01-power-3L-powers
key $MENU2;  shot 02-power-3L-factors
key $DOWN;   shot 03-power-L1-channel
key $DOWN; key $DOWN; key $DOWN; shot 04-power-SUM
key $MENU6;  shot 05-motor
key $BACK;   shot 06-back-to-SUM
key $UP; key $UP; key $UP; key $UP; shot 07-power-3L-again
key $MENU6;  shot 08-motor-from-3L
key $MENU1;  shot 09-power-3L-from-motor
"$sim" scenario > "$out/scenario.txt"
