#!/usr/bin/env bash
# The power function of the running instrument, looked at: NxApp on the simulated board with
# its default scenario, served over VNC inside a network namespace of its own (only its
# loopback exists there), driven with nxsim key presses; one 800 x 480 PNG per step.
# Usage: power_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
if [ -z "${NX_ALIVE_INSIDE:-}" ]; then
  exec unshare -n -- env NX_ALIVE_INSIDE=1 "$0" "$@"
fi
top="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
ip link set lo up
export NX_ROOT="$(mktemp -d /tmp/nx-power-alive.XXXXXX)"
export NX_VNC_PORT="${NX_VNC_PORT:-5977}"
build="${NX_BUILD_DIR:-$top/build}"
sim="$build/platform/nxsim"
unset DISPLAY
"$top/scripts/run" > "$out/run.log" 2>&1 &
run=$!
trap 'kill -TERM $run 2>/dev/null || true; wait $run 2>/dev/null || true' EXIT
for _ in $(seq 600); do grep -q "start-up done" "$out/run.log" 2>/dev/null && break; sleep 0.5; done
grep -q "start-up done" "$out/run.log"
sleep 3
# A key held long enough for the 200 ms poller, as a finger would.
key() { "$sim" key press "$1" > /dev/null; sleep 0.6; "$sim" key release "$1" > /dev/null; sleep 1.5; }
shot() { python3 "$top/tests/programs/alive/nxvncshot.py" "$NX_VNC_PORT" "$out/$1.png"; echo "shot $out/$1.png"; }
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
