#!/usr/bin/env bash
# The service commands on the running instrument: NxApp on the simulated board inside a
# network namespace of its own, asked over the remote-control port with lxi; the remote
# screenshot is checked with pngcheck and kept next to a VNC shot of the same screen.
# Usage: service_alive.sh OUTPUT_FOLDER   (as root or with user namespaces; NX_BUILD_DIR as for scripts/run)
set -euo pipefail
ALIVE_NAME=service ALIVE_VNC_PORT=5978
source "$(dirname "$0")/alive_common.sh"
trap 'stop; rm -rf "$NX_ROOT"' EXIT
start ""
port="$(remote_port "")"
scpi() { lxi scpi --address 127.0.0.1 --port "$port" --timeout 5 --raw "$1" 2>&1 | tr -d '\r'; }
# A set form, then the error it left, on one connection (a refused command ends its line).
seterr() { { printf '%s\nSYST:ERR?\n' "$1"; sleep 2; } | nc -w 3 127.0.0.1 "$port" | tr -d '\r'; }
"$sim" key tap 10 > /dev/null; sleep 1.5 # back closes the sudden-loss notice of a fresh root
"$sim" service on
{
  "$sim" key press 13 > /dev/null
  # A set form with an answer: lxi waits only after a query, so the error query follows it.
  echo "FPGA:READ 1536 (enter held) -> $(scpi 'FPGA:READ 1536;:SYST:ERR?')"
  "$sim" key release 13 > /dev/null
  echo "register 0x505 before: $("$sim" reg get 1285)"
  echo "FPGA:WRITEACK 1285,255,18 -> $(seterr 'FPGA:WRITEACK 1285,255,18')"
  sleep 0.5
  echo "register 0x505 after: $("$sim" reg get 1285)"
  echo "FPGA:WRITEACK 2,255,18 (not a register of the table) -> $(seterr 'FPGA:WRITEACK 2,255,18')"
  echo "TEST:BAT:STATE? -> $(scpi 'TEST:BAT:STATE?')"
  echo "TEST:KEY:RELEASED? SK1 -> $(scpi 'TEST:KEY:RELEASED? SK1')"
  scpi 'CAL:IDENT?' | sed -e '1s/^#[0-9]//' -e '1s/^\([0-9]\)*//' > "$out/identity.json" || true
  echo "CAL:IDENT? WarrantyNumber -> $(sed -e '1s/^[0-9]*{/{/' "$out/identity.json" | jq .WarrantyNumber)"
  echo "HCOP:SDUM \"shot1.png\" -> $(seterr 'HCOP:SDUM "shot1.png"')"
  echo "HCOP:SDUM \"a/b.png\" -> $(seterr 'HCOP:SDUM "a/b.png"')"
  # The adjustment record read, written back as it came, read again: the same document.
  python3 - "$port" <<'PY'
import socket, sys, time
def talk(command, block=True):
    # One client at a time: a newcomer is turned away until the last one's session has ended.
    for _ in range(20):
        try:
            return talk_once(command, block)
        except (ConnectionResetError, SystemExit):
            time.sleep(0.5)
    return talk_once(command, block)
def talk_once(command, block):
    s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=10)
    s.sendall(command)
    data = b""
    def need(n):
        nonlocal data
        while len(data) < n:
            chunk = s.recv(65536)
            if not chunk:
                raise SystemExit("connection closed")
            data += chunk
    if block:
        need(2)
        digits = int(data[1:2])
        need(2 + digits)
        length = int(data[2:2 + digits])
        need(2 + digits + length)
        return data[2 + digits:2 + digits + length]
    need(1)
    while not data.endswith(b"\n\r"):
        need(len(data) + 1)
    return data
first = talk(b"CAL:ADJUST?\n")
size = str(len(first)).encode()
print("CAL:ADJUST sent back ->", talk(b"CAL:ADJUST #" + str(len(size)).encode() + size + first + b"\nSYST:ERR?\n", False).decode().strip())
print("CAL:ADJUST? again equal ->", talk(b"CAL:ADJUST?\n") == first)
PY
  "$sim" eeprom erase 0
  echo "EEPROM 0 erased, CAL:IDENT? (last line: the error) -> $(seterr 'CAL:IDENT?' | tail -n1)"
} | tee "$out/answers.txt"
model="$(ls "$NX_ROOT/tmp/SD" | head -n1)"
cp "$NX_ROOT/tmp/SD/$model/Screenshot/shot1.png" "$out/remote-shot1.png"
pngcheck "$out/remote-shot1.png" | tee -a "$out/answers.txt"
shot 01-home
# One remote press of the harmonics key, held as a finger would: the harmonics screen opens.
{ printf 'TEST:KEY:PRESSED HARMONIC\n'; sleep 0.6; printf 'TEST:KEY:RELEASED HARMONIC\nSYST:ERR?\n'; sleep 1.5; } |
  nc -w 3 127.0.0.1 "$port" | tr -d '\r' | sed 's/^/remote harmonics key -> /' | tee -a "$out/answers.txt"
shot 02-after-remote-harmonic-key
"$sim" media remove sd
echo "SD card removed, HCOP:SDUM \"shot2.png\" -> $(seterr 'HCOP:SDUM "shot2.png"')" | tee -a "$out/answers.txt"
"$sim" service off
echo "service off, CAL:STEP 0 -> $(seterr 'CAL:STEP 0')" | tee -a "$out/answers.txt"
echo "service off, FPGA:WRITE 1285,0 -> $(seterr 'FPGA:WRITE 1285,0'), register 0x505: $("$sim" reg get 1285)" |
  tee -a "$out/answers.txt"
