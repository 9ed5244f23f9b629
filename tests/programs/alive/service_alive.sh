#!/usr/bin/env bash
# The service commands on the running instrument: NxApp on the simulated board inside a
# network namespace of its own, asked over the remote-control port with lxi; the remote
# screenshot is checked with pngcheck and kept next to a VNC shot of the same screen.
# Usage: service_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
if [ -z "${NX_ALIVE_INSIDE:-}" ]; then
  exec unshare -n -- env NX_ALIVE_INSIDE=1 "$0" "$@"
fi
top="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
ip link set lo up
export NX_ROOT="$(mktemp -d /tmp/nx-service-alive.XXXXXX)"
export NX_VNC_PORT="${NX_VNC_PORT:-5978}"
build="${NX_BUILD_DIR:-$top/build}"
sim="$build/platform/nxsim"
unset DISPLAY
"$top/scripts/run" > "$out/run.log" 2>&1 &
run=$!
trap 'kill -TERM $run 2>/dev/null || true; wait $run 2>/dev/null || true' EXIT
for _ in $(seq 600); do grep -q "start-up done" "$out/run.log" 2>/dev/null && break; sleep 0.5; done
grep -q "start-up done" "$out/run.log"
sleep 3
port=23
ss -Hltn "sport = :23" | grep -q . || port=50000
scpi() { lxi scpi --address 127.0.0.1 --port "$port" --timeout 5 --raw "$1" 2>&1 | tr -d '\r'; }
shot() { python3 "$top/tests/programs/alive/nxvncshot.py" "$NX_VNC_PORT" "$out/$1.png"; echo "shot $out/$1.png"; }
"$sim" key tap 10 > /dev/null; sleep 1.5 # back closes the sudden-loss notice of a fresh root
"$sim" service on
{
  echo "FPGA:READ 1536 -> $(scpi 'FPGA:READ 1536')"
  echo "TEST:BAT:STATE? -> $(scpi 'TEST:BAT:STATE?')"
  echo "TEST:KEY:RELEASED? SK1 -> $(scpi 'TEST:KEY:RELEASED? SK1')"
  scpi 'CAL:IDENT?' | sed -e '1s/^#[0-9]//' -e '1s/^\([0-9]\)*//' > "$out/identity.json" || true
  echo "CAL:IDENT? WarrantyNumber -> $(sed -e '1s/^[0-9]*{/{/' "$out/identity.json" | jq .WarrantyNumber)"
  scpi 'HCOP:SDUM "shot1.png"' > /dev/null || true
  sleep 1
  echo "SYST:ERR? after HCOP:SDUM -> $(scpi 'SYST:ERR?')"
} | tee "$out/answers.txt"
model="$(ls "$NX_ROOT/tmp/SD" | head -n1)"
cp "$NX_ROOT/tmp/SD/$model/Screenshot/shot1.png" "$out/remote-shot1.png"
pngcheck "$out/remote-shot1.png" | tee -a "$out/answers.txt"
shot 01-home
scpi 'TEST:KEY:PRESSED ENTER' > /dev/null || true; sleep 0.6
scpi 'TEST:KEY:RELEASED ENTER' > /dev/null || true; sleep 1.5
shot 02-after-remote-enter
"$sim" service off
scpi 'CAL:STEP 0' > /dev/null || true
echo "service off, CAL:STEP 0 -> $(scpi 'SYST:ERR?')" | tee -a "$out/answers.txt"
