#!/usr/bin/env bash
# The help key of the running instrument, looked at: NxApp on the simulated board over VNC
# inside a network namespace of its own, driven with nxsim key presses. The help of the home
# screen and its return, the waveform help turned to its third page, and the trend schedule's
# help before and during a quick-started trend. One 800 x 480 PNG per step.
# Usage: help_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=help ALIVE_VNC_PORT=5987
source "$(dirname "$0")/alive_common.sh"
start ""
HELP=3 WAVEFORM=11 TREND=21 SOFT2=2 SOFT3=1 SOFT6=6 SOFT8=9 BACK=10
# A fresh root has no power-off document: the sudden-loss notice comes first; back closes it.
key $BACK
# Back from the start screen leads home.
key $BACK;     shot 01-home
key $HELP;     shot 02-home-help
key $HELP;     shot 03-home-again
key $WAVEFORM; shot 04-waveform
key $HELP;     shot 05-waveform-help
key $SOFT3;    shot 06-waveform-help-page3
key $HELP;     shot 07-waveform-again
key $TREND
key $SOFT6;    shot 08-trend-schedule
key $HELP;     shot 09-trend-schedule-help
key $HELP
key $SOFT2
sleep 4;       shot 10-trend-running
key $HELP;     shot 11-trend-running-help
key $HELP
key $SOFT8
sleep 3;       shot 12-trend-stopped
