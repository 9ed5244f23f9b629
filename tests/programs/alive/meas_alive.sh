#!/usr/bin/env bash
# The measurement queries on the running instrument: NxApp on the simulated board inside a
# network namespace of its own, asked over the remote-control port with lxi; the JSON of each
# answer, its block header stripped, is read with jq. The last lines follow a change of the
# scenario's V1 level into the next answers.
# Usage: meas_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=meas ALIVE_VNC_PORT=5979
source "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT
start ""
port="$(remote_port "")"
# One query, its document alone: lxi reads an answer only after a query ('?'), so the error
# query follows it; the block header (#, the digit count, the length) and that error line
# are cut off.
meas() {
  lxi scpi --address 127.0.0.1 --port "$port" --timeout 10 --raw "$1;:SYST:ERR?" | python3 -c '
import sys
data = sys.stdin.buffer.read()
if data[:1] == b"#":
    digits = int(data[1:2])
    sys.stdout.buffer.write(data[2 + digits:2 + digits + int(data[2:2 + digits])])'
}
# A large answer (waveforms pass lxi's receive buffer): read whole from the socket.
bigmeas() {
  python3 - "$port" "$1" <<'PY'
import socket, sys
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=10)
s.sendall(sys.argv[2].encode() + b"\n")
data = b""
def need(n):
    global data
    while len(data) < n:
        chunk = s.recv(65536)
        if not chunk:
            raise SystemExit("connection closed")
        data += chunk
need(2)
digits = int(data[1:2])
need(2 + digits)
length = int(data[2:2 + digits])
need(2 + digits + length)
sys.stdout.buffer.write(data[2 + digits:2 + digits + length])
PY
}
seterr() { { printf '%s\nSYST:ERR?\n' "$1"; sleep 2; } | nc -w 3 127.0.0.1 "$port" | tr -d '\r'; }
# The first 3 s values come after the first 3 s window has closed.
for _ in $(seq 30); do
  [ "$(meas 'MEAS "VRMS"' | jq '.Vrms.L1.Value["150/180c"] // empty')" != "" ] && break
  sleep 1
done
{
  # The voltage's 3-second value is its 150/180-cycle window.
  echo "MEAS \"VRMS\" .Vrms.L1.Value[\"150/180c\"] -> $(meas 'MEAS "VRMS"' | jq '.Vrms.L1.Value["150/180c"]')"
  echo "MEAS \"VRMS\" channels of Vrms -> $(meas 'MEAS "VRMS"' | jq -c '.Vrms | keys')"
  echo "MEAS \"VRMS\" members -> $(meas 'MEAS "VRMS"' | jq -c 'keys')"
  echo "MEAS:POWER \"pf\" .PF.L1.Value[\"3s\"] -> $(meas 'MEAS:POWER "pf"' | jq '.PF.L1.Value["3s"]')"
  echo "MEAS:HARM \"VH\" rank 3 / rank 1 at 10/12c -> $(meas 'MEAS:HARM "VH"' | jq '.["V-h"].L1.Value["10/12c"] | .[3] / .[1]')"
  echo "MEAS:HARM \"UH\" .[\"U-h\"].L1.Format -> $(meas 'MEAS:HARM "UH"' | jq '.["U-h"].L1.Format')"
  echo "MEAS:HARM \"UH\" rank 5 / rank 1 at 10/12c -> $(meas 'MEAS:HARM "UH"' | jq '.["U-h"].L1.Value["10/12c"] | .[5] / .[1]')"
  echo "MEAS \"HZ\" half cycles, first -> $(meas 'MEAS "HZ"' | jq '.Hz.Value["0.5c"][0]')"
  echo "MEAS:WAVE \"USAMPLES\" U zero crossing of L1 -> $(bigmeas 'MEAS:WAVE "USAMPLES"' | jq '.UxZeroCrossingSamples.L1.Value["10/12c"]')"
  echo "MEAS:WAVE \"USAMPLES\" samples of L1 -> $(bigmeas 'MEAS:WAVE "USAMPLES"' | jq '.USamples.L1.Value["10/12c"] | length')"
  echo "MEAS:ENERGY \"ALL\" .Start -> $(meas 'MEAS:ENERGY "ALL"' | jq -c '.Start')"
  echo "MEAS \"FOO\" -> $(seterr 'MEAS "FOO"')"
  "$sim" scenario set V1.rms 240 > /dev/null
  sleep 4
  echo "after nxsim scenario set V1.rms 240: .Vrms.L1.Value -> $(meas 'MEAS "VRMS"' | jq -c '.Vrms.L1.Value | {"10/12c", "150/180c"}')"
} | tee "$out/answers.txt"
