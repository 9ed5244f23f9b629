#!/usr/bin/env bash
# The help key on the set-up pages of the running instrument, looked at: NxApp on the simulated
# board over VNC inside a network namespace of its own, driven with nxsim key presses. The
# electrical connection's help on three-phase and single-phase, the trend measures' seven help
# pages with the fundamental power factor shown as DPF, and the language page's single page.
# One 800 x 480 PNG per step.
# Usage: help_setup_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=help-setup ALIVE_VNC_PORT=5991
source "$(dirname "$0")/alive_common.sh"
start ""
SETUP=25 HELP=3 DOWN=18 RIGHT=15 ENTER=13 BACK=10 SOFT2=2 SOFT6=6
# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
# The electrical connection: fourth entry of the measurement menu, three-phase five-wire.
key $SETUP; keys 3 $DOWN; key $ENTER; shot 01-connection
key $HELP;  shot 02-connection-help
key $SOFT2; shot 03-connection-help-page2
key $HELP
# Right from the last system wraps to the first, single-phase two-wire.
key $RIGHT; shot 04-connection-single-phase
key $HELP;  shot 05-single-phase-help
key $HELP
# The calculation methods' real-time values tab: second row, the power-factor symbol, to DPF.
key $BACK; key $DOWN; key $ENTER; key $SOFT2; key $DOWN; key $RIGHT; shot 06-real-time-values-dpf
key $BACK; key $BACK
# Trend measurements: first entry of the measurement menu.
key $SETUP; key $ENTER; shot 07-trend-measures
key $HELP;  shot 08-trend-help
key $SOFT6; shot 09-trend-help-page6
key $HELP;  key $BACK; key $BACK
# Language: first entry of the second menu.
key $SETUP; key $SOFT2; key $ENTER; shot 10-language
key $HELP;  shot 11-language-help
key $HELP
echo "help on the set-up pages alive: all steps taken"
